// German texts, index for index the same texts as the English table.

#include "core/services/LanguageTexts.h"

namespace fintrel::languagetexts {

// clang-format off
constexpr Literals german = {
    u"Januar",  // 0
    u"Februar",  // 1
    u"März",  // 2
    u"April",  // 3
    u"Mai",  // 4
    u"Juni",  // 5
    u"Juli",  // 6
    u"August",  // 7
    u"September",  // 8
    u"Oktober",  // 9
    u"November",  // 10
    u"Dezember",  // 11
    u"Jan.",  // 12
    u"Febr.",  // 13
    u"März",  // 14
    u"Apr.",  // 15
    u"Mai",  // 16
    u"Juni",  // 17
    u"Juli",  // 18
    u"Aug.",  // 19
    u"Sept.",  // 20
    u"Okt.",  // 21
    u"Nov.",  // 22
    u"Dez.",  // 23
    u"Sonntag",  // 24
    u"Montag",  // 25
    u"Dienstag",  // 26
    u"Mittwoch",  // 27
    u"Donnerstag",  // 28
    u"Freitag",  // 29
    u"Sonnabend",  // 30
    u"So.",  // 31
    u"Mo.",  // 32
    u"Di.",  // 33
    u"Mi.",  // 34
    u"Do.",  // 35
    u"Fr.",  // 36
    u"Sa.",  // 37
    u"Möchten Sie die Transaktionen des ausgewählten Tages wirklich löschen?",  // 38
    u" existiert bereits.",  // 39
    u"",  // 40
    u"",  // 41
    u"Die Konfigurationsdatei kann nicht erstellt werden.",  // 42
    u"",  // 43
    u"Das Startdatum muss vor dem Enddatum liegen",  // 44
    u"Fehler",  // 45
    u"Warnung",  // 46
    u"Entfernen",  // 47
    u"Konto",  // 48
    u"Konten",  // 49
    u"Kategorie",  // 50
    u"Betrag",  // 51
    u"Uhrzeit",  // 52
    u"Summe",  // 53
    u"Zielkonto",  // 54
    u"Ausgangskonto",  // 55
    u"Beschreibung",  // 56
    u"Einnahmen",  // 57
    u"Einnahme",  // 58
    u"Ausgabe",  // 59
    u"Ausgabe",  // 60
    u"Überweisung",  // 61
    u"Datum",  // 62
    u"Notizen",  // 63
    u"Typ",  // 64
    u"Laufendes Jahr",  // 65
    u"Aktueller Plan",  // 66
    u"Vormonat",  // 67
    u"Laufender Monat",  // 68
    u"Details <",  // 69
    u"Details >",  // 70
    u"Heute",  // 71
    u"Erster Tag",  // 72
    u"Letzter Tag",  // 73
    u"Letzter Monat",  // 74
    u"Bitte geben Sie einen Namen für den Plan ein.",  // 75
    u"Das Konto \"",  // 76
    u"\" existiert bereits.",  // 77
    u"Das Konto \"",  // 78
    u"\" kann nicht gelöscht werden.\r\nEs wird von einer vorhandenen Transaktion verwendet.",  // 79
    u"Die Kategorie \"",  // 80
    u"\" existiert bereits.",  // 81
    u"Die Kategorie \"",  // 82
    u"\" kann nicht gelöscht werden.\r\nSie wird von einer vorhandenen Transaktion verwendet.",  // 83
    u"Die Kategorie \"",  // 84
    u"\" kann nicht gesperrt werden.\r\nDie Kategorie enthält Transaktionen.",  // 85
    u"Bitte ein Datum angeben von ",  // 86
    u" bis ",  // 87
    u"",  // 88
    u"Id",  // 89
    u"Transaktion",  // 90
    u"",  // 91
    u"",  // 92
    u"№",  // 93
    u"",  // 94
    u"Cashflow",  // 95
    u"Ausgaben nach Kategorie",  // 96
    u"Neue Transaktion",  // 97
    u"Neu",  // 98
    u"Ohne Namen",  // 99
    u"Bank",  // 100
    u"Bargeld",  // 101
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
    u"Herunterladen",  // 117
    u"",  // 118
    u"Kategorien",  // 119
    u"Girokonto",  // 120
    u"Kreditkarte",  // 121
    u"Sparkonto",  // 122
    u"Sonstiges",  // 123
    u"Geplante Transaktionen",  // 124
    u"Transaktionen prüfen",  // 125
    u"Beispiel",  // 126
    u"Differenz",  // 127
    u"Anfangsbestand",  // 128
    u"Startkapital",  // 129
    u"Ausgangskonto",  // 130
    u"Von",  // 131
    u"Unbekannt",  // 132
    u"Fintrel-Dateien",  // 133
    u"Alle Konten",  // 134
    u"Zeitraum",  // 135
    u"  bis  ",  // 136
    u"Benutzerdefiniert",  // 137
    u"Transaktionen",  // 138
    u"Kalender",  // 139
    u"Jeden",  // 140
    u"Jeden zweiten",  // 141
    u"Jeden 3.",  // 142
    u"Jeden 4.",  // 143
    u"Jeden 5.",  // 144
    u"Jeden 6.",  // 145
    u"Jeden 7.",  // 146
    u"Jeden 8.",  // 147
    u"Jeden 9.",  // 148
    u"Jeden 10.",  // 149
    u"Jeden 11.",  // 150
    u"Jeden 12.",  // 151
    u"Erster",  // 152
    u"Zweiter",  // 153
    u"Dritter",  // 154
    u"Vierter",  // 155
    u"Letzter",  // 156
    u"Keine Transaktionen",  // 157
    u"Vor",  // 158
    u"Nach",  // 159
    u"Währung",  // 160
    u"Symbol",  // 161
    u"Kurs",  // 162
    u"Umgekehrter Kurs",  // 163
    u"Allgemein",  // 164
    u"International",  // 165
    u"Monat",  // 166
    u"Jahr",  // 167
    u"Monatsdiagramm",  // 168
    u"Titel",  // 169
    u"Name",  // 170
    u"Die Prüfung ist abgeschlossen.",  // 171
    u"Sie haben ein falsches Passwort eingegeben. Versuchen Sie nochmals.",  // 172
    u"Die Bestätigung stimmt nicht mit dem neuen Passwort überein.",  // 173
    u"Unterkategorie",  // 174
    u"Namen dürfen folgende Zeichen nicht enthalten:",  // 175
    u"Bitte geben Sie einen Namen ohne diese Zeichen ein.",  // 176
    u"Fintrel",  // 177
    u"",  // 178
    u"OK",  // 179
    u"Support",  // 180
    u"bis",  // 181
    u"Datei",  // 182
    u"De:Last Date",  // 183
    u"Code",  // 184
    u"Möchten Sie die Wechselkurse jetzt aktualisieren?",  // 185
    u"Dies ist die Hauptwährung des Plans.",  // 186
    u" drucken",  // 187
    u"Monat bis heute",  // 188
    u"Jahr bis heute",  // 189
    u"Gesamtsumme",  // 190
    u"Bitte Wartezeit…",  // 191
    u"Übersichtsbericht",  // 192
    u"Ausgabenkategorien",  // 193
    u" - ",  // 194
    u"Jeden",  // 195
    u"Jeden zweiten",  // 196
    u"Jeden 3.",  // 197
    u"Jeden 4.",  // 198
    u"Jeden 5.",  // 199
    u"Jeden 6.",  // 200
    u"Jeden 7.",  // 201
    u"Jeden 8.",  // 202
    u"Jeden 9.",  // 203
    u"Jeden 10.",  // 204
    u"Jeden 11.",  // 205
    u"Jeden 12.",  // 206
    u"Budgetbericht",  // 207
    u"Budgetiert",  // 208
    u"Ist",  // 209
    u"%",  // 210
    u"+",  // 211
    u"Werktag",  // 212
    u"Feiertag",  // 213
    u"Vorwärts",  // 214
    u"Rückwärts",  // 215
    u"Transaktionen bearbeiten",  // 216
    u"Budget",  // 217
    u"Einnahmenkategorien",  // 218
    u"%d Transaktionen gefunden",  // 219
    u"Ausgewählte Transaktionen löschen?",  // 220
    u"Möchten Sie diesen Bericht wirklich löschen?",  // 221
    u"Geben Sie einen Namen für den Bericht ein.",  // 222
    u"Das Bericht \"%s\" existiert schon.",  // 223
    u"Kategoriediagramm",  // 224
    u"Netzwerkverbindung",  // 225
    u"Rechner",  // 226
    u"Plan",  // 227
    u"Sicherung",  // 228
    u"Opening Balance",  // 229
    u"Anfangsbestand (Einnahmen)",  // 230
    u"Anfangsbestand (Ausgaben)",  // 231
    u"The \"%s\" currency is used with the following accounts:\r\n%s\r\nWould you like to change the currency of these accounts to the primary one (\"%s\") or to turn off \"%s\"?",  // 232
    u"Auto",  // 233
    u"Autokredit",  // 234
    u"Benzin",  // 235
    u"Wartung",  // 236
    u"Forderungsausfall",  // 237
    u"Bankgebühren",  // 238
    u"Rechnungen",  // 239
    u"Kabel-/Satellitenfernsehen",  // 240
    u"Müll & Recycling",  // 241
    u"Internet",  // 242
    u"Gas und Strom",  // 243
    u"Zeitung",  // 244
    u"Online-/Internetdienst",  // 245
    u"Miete",  // 246
    u"Telefon",  // 247
    u"Wasser",  // 248
    u"Barabhebung",  // 249
    u"Kleidung",  // 250
    u"Computer",  // 251
    u"Bildung",  // 252
    u"Bücher",  // 253
    u"Gebühren",  // 254
    u"Studiengebühren",  // 255
    u"Geschenke",  // 256
    u"Lebensmittel",  // 257
    u"Gesundheit",  // 258
    u"Haushalt",  // 259
    u"Einrichtung",  // 260
    u"Hausreinigung",  // 261
    u"Versicherung",  // 262
    u"Auto",  // 263
    u"Hausversicherung",  // 264
    u"Lebensversicherung",  // 265
    u"Internetdienst",  // 266
    u"Freizeit",  // 267
    u"Bücher & Zeitschriften",  // 268
    u"Kulturveranstaltungen",  // 269
    u"Unterhaltung",  // 270
    u"Kino & Videoverleih",  // 271
    u"Sportveranstaltungen",  // 272
    u"Sportartikel",  // 273
    u"Kassetten & CDs",  // 274
    u"Spielzeug & Spiele",  // 275
    u"Verschiedenes",  // 276
    u"Haustiere",  // 277
    u"Futter",  // 278
    u"Zubehör",  // 279
    u"Tierarzt",  // 280
    u"Büro",  // 281
    u"Büro",  // 282
    u"Nebenkosten",  // 283
    u"Steuern",  // 284
    u"Urlaub",  // 285
    u"Unterkunft",  // 286
    u"Reisen",  // 287
    u"Gehalt",  // 288
    u"Bonus",  // 289
    u"Provision",  // 290
    u"Überstunden",  // 291
    u"Dienstleistungen",  // 292
    u"Verkäufe",  // 293
    u"Sonstige Einnahmen",  // 294
    u"Erhaltene Geschenke",  // 295
    u"Erstattung von Landes- & Kommunalsteuern",  // 296
    u"Budget set for category \"%s\" is %s.\r\nTransaction \"%s\" totaling at %s causes excess of %s.",  // 297
    u"Verify Project",  // 298
    u"Ignore",  // 299
    u"Don't Ignore",  // 300
    u"Copy",  // 301
    u"The file %s already exists. Do you want to replace the existing file?",  // 302
    u"Enter a name for the new plan",  // 303
    u"Cannot delete the file %s",  // 304
    u"Shop",  // 305
    u"Niedrig",  // 306
    u"Normal",  // 307
    u"Hoch",  // 308
    u"Priorität",  // 309
    u"Cannot delete category \"",  // 310
    u"\".\r\nThis category is used by one of the Shopping List elements.",  // 311
    u"Import",  // 312
    u"Jeden 13.",  // 313
    u"Jeden 14.",  // 314
    u"Jeden 15.",  // 315
    u"Jeden 16.",  // 316
    u"Jeden 17.",  // 317
    u"Jeden 18.",  // 318
    u"Jeden 19.",  // 319
    u"Jeden 20.",  // 320
    u"Jeden 21.",  // 321
    u"Jeden 22.",  // 322
    u"Jeden 23.",  // 323
    u"Jeden 24.",  // 324
    u"Jeden 25.",  // 325
    u"Jeden 26.",  // 326
    u"Jeden 27.",  // 327
    u"Jeden 28.",  // 328
    u"Jeden 29.",  // 329
    u"Jeden 30.",  // 330
    u"Jeden 31.",  // 331
    u"Backup",  // 332
    u"Price",  // 333
};
// clang-format on

}  // namespace fintrel::languagetexts
