// Spanish texts, index for index the same texts as the English table.

#include "core/services/LanguageTexts.h"

namespace fintrel::languagetexts {

// clang-format off
constexpr Literals spanish = {
    u"Enero",  // 0
    u"Febrero",  // 1
    u"Marzo",  // 2
    u"Abril",  // 3
    u"Mayo",  // 4
    u"Junio",  // 5
    u"Julio",  // 6
    u"Agosto",  // 7
    u"Septiembre",  // 8
    u"Octubre",  // 9
    u"Noviembre",  // 10
    u"Deciembre",  // 11
    u"En",  // 12
    u"Feb",  // 13
    u"Mar",  // 14
    u"Abr",  // 15
    u"May",  // 16
    u"Jun",  // 17
    u"Jul",  // 18
    u"Ago",  // 19
    u"Sep",  // 20
    u"Oct",  // 21
    u"Nov",  // 22
    u"Dec",  // 23
    u"Domingo",  // 24
    u"Lunes",  // 25
    u"Martes",  // 26
    u"Miércoles",  // 27
    u"Jueves",  // 28
    u"Viernes",  // 29
    u"Sábado",  // 30
    u"Dom",  // 31
    u"Lun",  // 32
    u"Mar",  // 33
    u"Mié",  // 34
    u"Jue",  // 35
    u"Vie",  // 36
    u"Sáb",  // 37
    u"¿Está seguro de que desea eliminar las transacciones del día seleccionado?",  // 38
    u" ya existe.",  // 39
    u"",  // 40
    u"",  // 41
    u"No se puede crear el archivo de configuración.",  // 42
    u"",  // 43
    u"La fecha de inicio debe ser anterior a la fecha de fin",  // 44
    u"Error",  // 45
    u"Aviso",  // 46
    u"Quitar",  // 47
    u"Cuenta",  // 48
    u"Cuentas",  // 49
    u"Categoría",  // 50
    u"Importe",  // 51
    u"Hora",  // 52
    u"Total",  // 53
    u"Cuenta de destino",  // 54
    u"Cuenta de origen",  // 55
    u"Descripción",  // 56
    u"Ingreso",  // 57
    u"Ingreso",  // 58
    u"Gastos",  // 59
    u"Gasto",  // 60
    u"Transferencia",  // 61
    u"Fecha",  // 62
    u"Notas",  // 63
    u"Tipo",  // 64
    u"Año actual",  // 65
    u"Plan actual",  // 66
    u"Mes anterior",  // 67
    u"Mes actual",  // 68
    u"Detalles <",  // 69
    u"Detalles >",  // 70
    u"Hoy",  // 71
    u"Primer día",  // 72
    u"Último día",  // 73
    u"Último mes",  // 74
    u"Introduzca un nombre para el plan.",  // 75
    u"La cuenta \"",  // 76
    u"\" ya existe.",  // 77
    u"No se puede eliminar la cuenta \"",  // 78
    u"\".\r\nEsta cuenta se usa en una de las transacciones existentes.",  // 79
    u"La categoría \"",  // 80
    u"\" ya existe.",  // 81
    u"No se puede eliminar la categoría \"",  // 82
    u"\".\r\nEsta categoría se usa en una de las transacciones existentes.",  // 83
    u"No se puede bloquear la categoría \"",  // 84
    u"\".\r\nLa categoría tiene transacciones.",  // 85
    u"Introduzca una fecha del ",  // 86
    u" al ",  // 87
    u"",  // 88
    u"Id",  // 89
    u"Transacción",  // 90
    u"",  // 91
    u"",  // 92
    u"#",  // 93
    u"",  // 94
    u"Flujo de caja",  // 95
    u"Gastos por categoría",  // 96
    u"Nueva transacción",  // 97
    u"Nuevo",  // 98
    u"Sin nombre",  // 99
    u"Banco",  // 100
    u"Efectivo",  // 101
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
    u"Descargando",  // 117
    u"",  // 118
    u"Categorías",  // 119
    u"Cuenta corriente",  // 120
    u"Tarjeta de crédito",  // 121
    u"Ahorros",  // 122
    u"Otro",  // 123
    u"Transacciones programadas",  // 124
    u"Verificar transacciones",  // 125
    u"Ejemplo",  // 126
    u"Diferencia",  // 127
    u"Saldo inicial",  // 128
    u"Capital inicial",  // 129
    u"Cuenta de origen",  // 130
    u"Desde",  // 131
    u"Desconocido",  // 132
    u"Archivos de Fintrel",  // 133
    u"Todas las cuentas",  // 134
    u"Intervalo de fechas",  // 135
    u"  hasta  ",  // 136
    u"Personalizado",  // 137
    u"Transacciones",  // 138
    u"Calendario",  // 139
    u"Cada",  // 140
    u"Cada dos",  // 141
    u"Cada 3",  // 142
    u"Cada 4",  // 143
    u"Cada 5",  // 144
    u"Cada 6",  // 145
    u"Cada 7",  // 146
    u"Cada 8",  // 147
    u"Cada 9",  // 148
    u"Cada 10",  // 149
    u"Cada 11",  // 150
    u"Cada 12",  // 151
    u"Primer",  // 152
    u"Segundo",  // 153
    u"Tercer",  // 154
    u"Cuarto",  // 155
    u"Último",  // 156
    u"No hay transacciones",  // 157
    u"Antes",  // 158
    u"Después",  // 159
    u"Moneda",  // 160
    u"Símbolo",  // 161
    u"Tipo de cambio",  // 162
    u"Tipo de cambio inverso",  // 163
    u"General",  // 164
    u"Internacional",  // 165
    u"Mes",  // 166
    u"Año",  // 167
    u"Gráfico mensual",  // 168
    u"Título",  // 169
    u"Nombre",  // 170
    u"La comprobación ha finalizado.",  // 171
    u"Ud ha intoducido contraseña incorrecta. Repita su tentativa.",  // 172
    u"La confirmación no coincide con la nueva contraseña.",  // 173
    u"Subcategoría",  // 174
    u"Los nombres no pueden contener los siguientes caracteres:",  // 175
    u"Introduzca un nombre que no incluya estos caracteres.",  // 176
    u"Fintrel",  // 177
    u"",  // 178
    u"OK",  // 179
    u"Soporte",  // 180
    u"hasta",  // 181
    u"Archivo",  // 182
    u"Es:Last Date",  // 183
    u"Código",  // 184
    u"¿Desea actualizar los tipos de cambio ahora?",  // 185
    u"Esta es la moneda principal del plan.",  // 186
    u"",  // 187
    u"Mes hasta la fecha",  // 188
    u"Año hasta la fecha",  // 189
    u"Total general",  // 190
    u"Por favor espera...",  // 191
    u"Informe resumido",  // 192
    u"Categorías de gastos",  // 193
    u" - ",  // 194
    u"Cada",  // 195
    u"Cada dos",  // 196
    u"Cada 3",  // 197
    u"Cada 4",  // 198
    u"Cada 5",  // 199
    u"Cada 6",  // 200
    u"Cada 7",  // 201
    u"Cada 8",  // 202
    u"Cada 9",  // 203
    u"Cada 10",  // 204
    u"Cada 11",  // 205
    u"Cada 12",  // 206
    u"Informe de presupuesto",  // 207
    u"Presupuestado",  // 208
    u"Real",  // 209
    u" %",  // 210
    u"+",  // 211
    u"Día laborable",  // 212
    u"Festivo",  // 213
    u"Adelante",  // 214
    u"Atrás",  // 215
    u"Edición de transacciones",  // 216
    u"Presupuesto",  // 217
    u"Categorías de ingresos",  // 218
    u"%d transacciones encontradas",  // 219
    u"¿Eliminar las transacciones seleccionadas?",  // 220
    u"¿Está seguro de que desea eliminar este informe?",  // 221
    u"Introduzca un nombre para el informe.",  // 222
    u"Balance \"%s\" ya existe.",  // 223
    u"Gráfico de categorías",  // 224
    u"Conexión de red",  // 225
    u"Calculadora",  // 226
    u"Plan",  // 227
    u"Copia de seguridad",  // 228
    u"LW_OPENING_BALANCE",  // 229
    u"Saldo inicial (ingresos)",  // 230
    u"Saldo inicial (gastos)",  // 231
    u"The \"%s\" currency is used with the following accounts:\r\n%s\r\nWould you like to change the currency of these accounts to the primary one (\"%s\") or to turn off \"%s\"?",  // 232
    u"Automóvil",  // 233
    u"Letra del coche",  // 234
    u"Gasolina",  // 235
    u"Mantenimiento",  // 236
    u"Deudas incobrables",  // 237
    u"Comisiones bancarias",  // 238
    u"Facturas",  // 239
    u"Televisión por cable/satélite",  // 240
    u"Basura y reciclaje",  // 241
    u"Internet",  // 242
    u"Gas y electricidad",  // 243
    u"Periódico",  // 244
    u"Servicio en línea/Internet",  // 245
    u"Alquiler",  // 246
    u"Teléfono",  // 247
    u"Agua",  // 248
    u"Retirada de efectivo",  // 249
    u"Ropa",  // 250
    u"Ordenador",  // 251
    u"Educación",  // 252
    u"Libros",  // 253
    u"Tasas",  // 254
    u"Matrícula",  // 255
    u"Regalos",  // 256
    u"Alimentación",  // 257
    u"Salud",  // 258
    u"Hogar",  // 259
    u"Muebles",  // 260
    u"Limpieza del hogar",  // 261
    u"Seguros",  // 262
    u"Automóvil",  // 263
    u"Seguro del hogar",  // 264
    u"Seguro de vida",  // 265
    u"Servicio de Internet",  // 266
    u"Ocio",  // 267
    u"Libros y revistas",  // 268
    u"Eventos culturales",  // 269
    u"Entretenimiento",  // 270
    u"Cine y alquiler de vídeos",  // 271
    u"Eventos deportivos",  // 272
    u"Bienes deportivos\t",  // 273
    u"Cintas y CD",  // 274
    u"Juguetes y juegos",  // 275
    u"Varios",  // 276
    u"Mascotas",  // 277
    u"Comida",  // 278
    u"Accesorios",  // 279
    u"Veterinario",  // 280
    u"Oficina",  // 281
    u"Oficina",  // 282
    u"Suministros",  // 283
    u"Impuestos",  // 284
    u"Vacaciones",  // 285
    u"Alojamiento",  // 286
    u"Viajes",  // 287
    u"Salario",  // 288
    u"Bonificación",  // 289
    u"Comisión",  // 290
    u"Horas extra",  // 291
    u"Servicios",  // 292
    u"Ventas",  // 293
    u"Otros ingresos",  // 294
    u"Regalos recibidos",  // 295
    u"Devolución de impuestos autonómicos y locales",  // 296
    u"Budget set for category \"%s\" is %s.\r\nTransaction \"%s\" totaling at %s causes excess of %s.",  // 297
    u"Verify Project",  // 298
    u"Ignore",  // 299
    u"Don't Ignore",  // 300
    u"Copy",  // 301
    u"The file %s already exists. Do you want to replace the existing file?",  // 302
    u"Enter a name for the new plan",  // 303
    u"Cannot delete the file %s",  // 304
    u"Shop",  // 305
    u"Baja",  // 306
    u"Normal",  // 307
    u"Alta",  // 308
    u"Prioridad",  // 309
    u"Cannot delete category \"",  // 310
    u"\".\r\nThis category is used by one of the Shopping List elements.",  // 311
    u"Importación",  // 312
    u"Cada 13",  // 313
    u"Cada 14",  // 314
    u"Cada 15",  // 315
    u"Cada 16",  // 316
    u"Cada 17",  // 317
    u"Cada 18",  // 318
    u"Cada 19",  // 319
    u"Cada 20",  // 320
    u"Cada 21",  // 321
    u"Cada 22",  // 322
    u"Cada 23",  // 323
    u"Cada 24",  // 324
    u"Cada 25",  // 325
    u"Cada 26",  // 326
    u"Cada 27",  // 327
    u"Cada 28",  // 328
    u"Cada 29",  // 329
    u"Cada 30",  // 330
    u"Cada 31",  // 331
    u"Backup",  // 332
    u"Price",  // 333
};
// clang-format on

}  // namespace fintrel::languagetexts
