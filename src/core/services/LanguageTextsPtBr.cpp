// Portuguese (Brazil) texts, index for index the same texts as the English table.

#include "core/services/LanguageTexts.h"

namespace fintrel::languagetexts {

// clang-format off
constexpr Literals portugueseBrazil = {
    u"Janeiro",  // 0
    u"Fevereiro",  // 1
    u"Março",  // 2
    u"Abril",  // 3
    u"Maio",  // 4
    u"Junho",  // 5
    u"Julho",  // 6
    u"Agosto",  // 7
    u"Setembro",  // 8
    u"Outubro",  // 9
    u"Novembro",  // 10
    u"Dezembro",  // 11
    u"Jan",  // 12
    u"Fev",  // 13
    u"Mar",  // 14
    u"Abr",  // 15
    u"Mai",  // 16
    u"Jun",  // 17
    u"Jul",  // 18
    u"Ago",  // 19
    u"Set",  // 20
    u"Out",  // 21
    u"Nov",  // 22
    u"Dez",  // 23
    u"Domingo",  // 24
    u"Segunda-feira",  // 25
    u"Terça-feira",  // 26
    u"Quarta-feira",  // 27
    u"Quinta-feira",  // 28
    u"Sexta-feira",  // 29
    u"Sábado",  // 30
    u"Dom",  // 31
    u"Seg",  // 32
    u"Ter",  // 33
    u"Qua",  // 34
    u"Qui",  // 35
    u"Sex",  // 36
    u"Sáb",  // 37
    u"Tem certeza de que deseja excluir as transações do dia selecionado?",  // 38
    u" já existe.",  // 39
    u"",  // 40
    u"",  // 41
    u"Não é possível criar o arquivo de configuração.",  // 42
    u"",  // 43
    u"A data inicial deve ser anterior à data final",  // 44
    u"Erro",  // 45
    u"Aviso",  // 46
    u"Remover",  // 47
    u"Conta",  // 48
    u"Contas",  // 49
    u"Categoria",  // 50
    u"Valor",  // 51
    u"Hora",  // 52
    u"Total",  // 53
    u"Conta de destino",  // 54
    u"Conta de origem",  // 55
    u"Descrição",  // 56
    u"Receita",  // 57
    u"Receita",  // 58
    u"Despesa",  // 59
    u"Despesa",  // 60
    u"Transferência",  // 61
    u"Data",  // 62
    u"Notas",  // 63
    u"Tipo",  // 64
    u"Ano atual",  // 65
    u"Plano atual",  // 66
    u"Mês anterior",  // 67
    u"Mês atual",  // 68
    u"Detalhes <",  // 69
    u"Detalhes >",  // 70
    u"Hoje",  // 71
    u"Primeiro dia",  // 72
    u"Último dia",  // 73
    u"Último mês",  // 74
    u"Por favor, digite um nome para o plano.",  // 75
    u"A conta \"",  // 76
    u"\" já existe.",  // 77
    u"Não é possível excluir a conta \"",  // 78
    u"\".\r\nEsta conta é usada por uma das transações existentes.",  // 79
    u"A categoria \"",  // 80
    u"\" já existe.",  // 81
    u"Não é possível excluir a categoria \"",  // 82
    u"\".\r\nEsta categoria é usada por uma das transações existentes.",  // 83
    u"Não é possível bloquear a categoria \"",  // 84
    u"\".\r\nA categoria possui transações.",  // 85
    u"Por favor, digite uma data de ",  // 86
    u" a ",  // 87
    u"",  // 88
    u"Id",  // 89
    u"Transação",  // 90
    u"",  // 91
    u"",  // 92
    u"Nº",  // 93
    u"",  // 94
    u"Fluxo de caixa",  // 95
    u"Gastos por categoria",  // 96
    u"Nova transação",  // 97
    u"Novo",  // 98
    u"Sem Título",  // 99
    u"Banco",  // 100
    u"Dinheiro",  // 101
    u"√",  // 102
    u"",  // 103
    u"",  // 104
    u"",  // 105
    u"",  // 106
    u"",  // 107
    u"",  // 108
    u"",  // 109
    u"",  // 110
    u"",  // 111
    u"",  // 112
    u"",  // 113
    u"",  // 114
    u"",  // 115
    u"",  // 116
    u"Baixando",  // 117
    u"",  // 118
    u"Categorias",  // 119
    u"Conta corrente",  // 120
    u"Cartão de crédito",  // 121
    u"Poupança",  // 122
    u"Outro",  // 123
    u"Transações agendadas",  // 124
    u"Verificar transações",  // 125
    u"Exemplo",  // 126
    u"Diferença",  // 127
    u"Saldo inicial",  // 128
    u"Capital inicial",  // 129
    u"Conta de origem",  // 130
    u"De",  // 131
    u"Desconhecido",  // 132
    u"Arquivos do Fintrel",  // 133
    u"Todas as contas",  // 134
    u"Período",  // 135
    u"  até  ",  // 136
    u"Personalizado",  // 137
    u"Transações",  // 138
    u"Calendário",  // 139
    u"Todo",  // 140
    u"A cada dois",  // 141
    u"A cada 3",  // 142
    u"A cada 4",  // 143
    u"A cada 5",  // 144
    u"A cada 6",  // 145
    u"A cada 7",  // 146
    u"A cada 8",  // 147
    u"A cada 9",  // 148
    u"A cada 10",  // 149
    u"A cada 11",  // 150
    u"A cada 12",  // 151
    u"Primeiro",  // 152
    u"Segundo",  // 153
    u"Terceiro",  // 154
    u"Quarto",  // 155
    u"Último",  // 156
    u"Sem transações",  // 157
    u"Antes",  // 158
    u"Depois",  // 159
    u"Moeda",  // 160
    u"Símbolo",  // 161
    u"Taxa",  // 162
    u"Taxa inversa",  // 163
    u"Geral",  // 164
    u"Internacional",  // 165
    u"Mês",  // 166
    u"Ano",  // 167
    u"Gráfico mensal",  // 168
    u"Título",  // 169
    u"Nome",  // 170
    u"Verificação concluída.",  // 171
    u"A senha que você digitou estava incorreta. Por favor tente novamente.",  // 172
    u"A confirmação não coincide com a nova senha.",  // 173
    u"Subcategoria",  // 174
    u"Os nomes não podem conter os seguintes caracteres:",  // 175
    u"Por favor, digite um nome que não contenha esses caracteres.",  // 176
    u"Fintrel",  // 177
    u"",  // 178
    u"OK",  // 179
    u"Suporte",  // 180
    u"até",  // 181
    u"Arquivo",  // 182
    u"Último Data",  // 183
    u"Código",  // 184
    u"Deseja atualizar as taxas de câmbio agora?",  // 185
    u"Esta é a moeda principal do plano.",  // 186
    u"",  // 187
    u"Mês até a data",  // 188
    u"Ano até a data",  // 189
    u"Total geral",  // 190
    u"Por favor, aguarde um momento...",  // 191
    u"Relatório resumido",  // 192
    u"Categorias de despesas",  // 193
    u" - ",  // 194
    u"Todo",  // 195
    u"A cada dois",  // 196
    u"A cada 3",  // 197
    u"A cada 4",  // 198
    u"A cada 5",  // 199
    u"A cada 6",  // 200
    u"A cada 7",  // 201
    u"A cada 8",  // 202
    u"A cada 9",  // 203
    u"A cada 10",  // 204
    u"A cada 11",  // 205
    u"A cada 12",  // 206
    u"Relatório de orçamento",  // 207
    u"Orçado",  // 208
    u"Real",  // 209
    u"%",  // 210
    u"+",  // 211
    u"Dia útil",  // 212
    u"Feriado",  // 213
    u"Para frente",  // 214
    u"Para trás",  // 215
    u"Editando transações",  // 216
    u"Orçamento",  // 217
    u"Categorias de receitas",  // 218
    u"%d items found",  // 219
    u"Excluir as transações selecionadas?",  // 220
    u"Tem certeza de que deseja excluir este relatório?",  // 221
    u"Digite um nome para o relatório.",  // 222
    u"Um relatório com o mesmo nome já existe.",  // 223
    u"Gráfico de categorias",  // 224
    u"Conexão de rede",  // 225
    u"Calculadora",  // 226
    u"Plano",  // 227
    u"Backup",  // 228
    u"LW_OPENING_BALANCE",  // 229
    u"Saldo inicial (Receitas)",  // 230
    u"Saldo inicial (Despesas)",  // 231
    u"The \"%s\" currency is used with the following accounts:\r\n%s\r\nWould you like to change the currency of these accounts to the primary one (\"%s\") or to turn off \"%s\"?",  // 232
    u"Automóvel",  // 233
    u"Prestação do carro",  // 234
    u"Gasolina",  // 235
    u"Manutenção",  // 236
    u"Dívidas incobráveis",  // 237
    u"Tarifas bancárias",  // 238
    u"Contas a pagar",  // 239
    u"TV a cabo/satélite",  // 240
    u"Lixo e reciclagem",  // 241
    u"Internet",  // 242
    u"Gás e eletricidade",  // 243
    u"Jornal",  // 244
    u"Serviço online/Internet",  // 245
    u"Aluguel",  // 246
    u"Telefone",  // 247
    u"Água",  // 248
    u"Saque em dinheiro",  // 249
    u"Vestuário",  // 250
    u"Computador",  // 251
    u"Educação",  // 252
    u"Livros",  // 253
    u"Taxas",  // 254
    u"Mensalidades",  // 255
    u"Presentes",  // 256
    u"Supermercado",  // 257
    u"Saúde",  // 258
    u"Casa",  // 259
    u"Móveis",  // 260
    u"Limpeza da casa",  // 261
    u"Seguros",  // 262
    u"Automóvel",  // 263
    u"Seguro residencial",  // 264
    u"Seguro de vida",  // 265
    u"Provedor de Internet",  // 266
    u"Lazer",  // 267
    u"Livros e revistas",  // 268
    u"Eventos culturais",  // 269
    u"Entretenimento",  // 270
    u"Cinema e locação de vídeos",  // 271
    u"Eventos esportivos",  // 272
    u"Equipamento Esportivo",  // 273
    u"Fitas e CDs",  // 274
    u"Brinquedos e jogos",  // 275
    u"Diversos",  // 276
    u"Animais de estimação",  // 277
    u"Ração",  // 278
    u"Acessórios",  // 279
    u"Veterinário",  // 280
    u"Escritório",  // 281
    u"Escritório",  // 282
    u"Contas de consumo",  // 283
    u"Impostos",  // 284
    u"Férias",  // 285
    u"Hospedagem",  // 286
    u"Viagens",  // 287
    u"Salário",  // 288
    u"Bônus",  // 289
    u"Comissão",  // 290
    u"Horas extras",  // 291
    u"Serviços",  // 292
    u"Vendas",  // 293
    u"Outras receitas",  // 294
    u"Presentes recebidos",  // 295
    u"Restituição de impostos estaduais e municipais",  // 296
    u"Budget set for category \"%s\" is %s.\r\nTransaction \"%s\" totaling at %s causes excess of %s.",  // 297
    u"Verify Project",  // 298
    u"Ignore",  // 299
    u"Don't Ignore",  // 300
    u"Copy",  // 301
    u"The file %s already exists. Do you want to replace the existing file?",  // 302
    u"Enter a name for the new plan",  // 303
    u"Cannot delete the file %s",  // 304
    u"Shop",  // 305
    u"Baixa",  // 306
    u"Normal",  // 307
    u"Alta",  // 308
    u"Prioridade",  // 309
    u"Cannot delete category \"",  // 310
    u"\".\r\nThis category is used by one of the Shopping List elements.",  // 311
    u"Importação",  // 312
    u"A cada 13",  // 313
    u"A cada 14",  // 314
    u"A cada 15",  // 315
    u"A cada 16",  // 316
    u"A cada 17",  // 317
    u"A cada 18",  // 318
    u"A cada 19",  // 319
    u"A cada 20",  // 320
    u"A cada 21",  // 321
    u"A cada 22",  // 322
    u"A cada 23",  // 323
    u"A cada 24",  // 324
    u"A cada 25",  // 325
    u"A cada 26",  // 326
    u"A cada 27",  // 327
    u"A cada 28",  // 328
    u"A cada 29",  // 329
    u"A cada 30",  // 330
    u"A cada 31",  // 331
    u"Backup",  // 332
    u"Price",  // 333
};
// clang-format on

}  // namespace fintrel::languagetexts
