/*
 * Checks the text tables of CLanguage, one for each of five languages, in which the same index
 * stands for the same message. Pinned texts are compared letter by letter; then the tables are
 * checked by rule: which slots are empty, and whether a translation keeps the placeholders and
 * outer blanks of the English text. The last tests cover indexes out of range, the switch of the
 * current language and the shared object. Each test but the last works on a CLanguage of its own,
 * so a switch of language stays inside its test.
 */
#include "core/services/CLanguage.h"

#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/platform/TextConversion.h"

namespace {

using fintrel::Language;

// Five tests loop over this list, so a language missing here would escape them without any
// failure. A new language needs an entry here and a name in languageName; its pinned texts in
// fixedTexts are a separate step.
const Language allLanguages[] = {Language::English, Language::German, Language::PortugueseBrazil,
                                 Language::Spanish, Language::Russian};

// Serves the failure messages only. The switch has no default label, so a compiler that warns
// about unhandled enumerators can point here when a language is added; until then the new one
// prints as a question mark.
const char* languageName(Language language) {
  switch (language) {
    case Language::English: return "English";
    case Language::German: return "German";
    case Language::PortugueseBrazil: return "Portuguese (Brazil)";
    case Language::Spanish: return "Spanish";
    case Language::Russian: return "Russian";
  }
  return "?";
}

// Failure output in UTF-8 shows umlauts and Cyrillic as letters, and placeholders() needs a string
// of char because std::regex does not work on char16_t.
std::string utf8(const std::u16string& text) { return fintrel::utf16ToUtf8(text); }

struct FixedText {
  Language language;
  // Slot in the table, counted from 0. The pinned texts show the layout of the calendar part: full
  // month names at 0 to 11, short ones at 12 to 23, weekdays from Sunday on at 24 to 30, short
  // weekdays at 31 to 37. For March that is 2 and 2 + 12 = 14, for Saturday 24 + 6 = 30 and 31 + 6
  // = 37. The layout is the same in all five languages.
  int index;
  // Blanks and quotes at the ends count, because some texts are pieces to be put around a value:
  // 76 ends with an opening quote, 77 starts with the closing one, and a name fits between them.
  // Likewise 136 has two blanks on each side of its word.
  std::u16string text;
};

// Texts that must read exactly so, typos, blanks and control characters included.
const FixedText fixedTexts[] = {
    {Language::English, 0, u"January"},
    {Language::English, 11, u"December"},
    {Language::English, 12, u"Jan"},
    {Language::English, 23, u"Dec"},
    {Language::English, 24, u"Sunday"},
    {Language::English, 30, u"Saturday"},
    {Language::English, 31, u"Sun"},
    {Language::English, 37, u"Sat"},
    {Language::English, 38, u"Are you sure you want delete transactions for the selected day?"},
    {Language::English, 39, u" already exists."},
    {Language::English, 45, u"Error"},
    {Language::English, 76, u"The account \""},
    {Language::English, 77, u"\" already exists."},
    {Language::English, 79, u"\".\r\nThis account is used by one of existing transactions."},
    {Language::English, 83, u"\".\r\nThis category is used by one of existing transactions."},
    {Language::English, 86, u"Please enter a date value from "},
    {Language::English, 87, u" to "},
    {Language::English, 93, u"#"},
    {Language::English, 99, u"Untitled"},
    {Language::English, 102, u"√"},
    {Language::English, 133, u"Fintrel Files"},
    {Language::English, 136, u"  to  "},
    {Language::English, 172, u"The password you entered was incorrect. Please try again."},
    {Language::English, 173, u"Confirm password is not the same as the new password."},
    {Language::English, 177, u"Fintrel"},
    {Language::English, 183, u"Last Date"},
    {Language::English, 210, u"Actual %"},
    {Language::English, 219, u"%d transactions found"},
    {Language::English, 223, u"The report \"%s\" already exists."},
    {Language::English, 229, u"Opening Balance"},
    {Language::English, 232, u"The \"%s\" currency is used with the following accounts:\r\n%s\r\nWould you like to change the currency of these accounts to the primary one (\"%s\") or to turn off \"%s\"?"},
    {Language::English, 273, u"Sporting Goods"},
    {Language::English, 297, u"Budget set for category \"%s\" is %s.\r\nTransaction \"%s\" totaling at %s causes excess of %s."},
    {Language::English, 298, u"Verify Plan"},
    {Language::English, 301, u"Copy"},
    {Language::English, 302, u"The file %s already exists. Do you want to replace the existing file?"},
    {Language::English, 304, u"Cannot delete the file %s"},
    {Language::English, 310, u"Cannot delete category \""},
    {Language::English, 311, u"\".\r\nThis category is used by one of the Shopping List elements."},
    {Language::English, 321, u"Every 21th"},
    {Language::English, 322, u"Every 22th"},
    {Language::English, 323, u"Every 23th"},
    {Language::English, 331, u"Every 31th"},
    {Language::English, 332, u"Backup"},
    {Language::English, 333, u"Price"},
    {Language::German, 0, u"Januar"},
    {Language::German, 1, u"Februar"},
    {Language::German, 2, u"März"},
    {Language::German, 3, u"April"},
    {Language::German, 4, u"Mai"},
    {Language::German, 5, u"Juni"},
    {Language::German, 6, u"Juli"},
    {Language::German, 7, u"August"},
    {Language::German, 8, u"September"},
    {Language::German, 9, u"Oktober"},
    {Language::German, 10, u"November"},
    {Language::German, 11, u"Dezember"},
    {Language::German, 12, u"Jan."},
    {Language::German, 13, u"Febr."},
    {Language::German, 14, u"März"},
    {Language::German, 15, u"Apr."},
    {Language::German, 16, u"Mai"},
    {Language::German, 17, u"Juni"},
    {Language::German, 18, u"Juli"},
    {Language::German, 19, u"Aug."},
    {Language::German, 20, u"Sept."},
    {Language::German, 21, u"Okt."},
    {Language::German, 22, u"Nov."},
    {Language::German, 23, u"Dez."},
    {Language::German, 24, u"Sonntag"},
    {Language::German, 25, u"Montag"},
    {Language::German, 26, u"Dienstag"},
    {Language::German, 27, u"Mittwoch"},
    {Language::German, 28, u"Donnerstag"},
    {Language::German, 29, u"Freitag"},
    {Language::German, 30, u"Sonnabend"},
    {Language::German, 31, u"So."},
    {Language::German, 32, u"Mo."},
    {Language::German, 33, u"Di."},
    {Language::German, 34, u"Mi."},
    {Language::German, 35, u"Do."},
    {Language::German, 36, u"Fr."},
    {Language::German, 37, u"Sa."},
    {Language::German, 45, u"Fehler"},
    {Language::German, 46, u"Warnung"},
    {Language::German, 57, u"Einnahmen"},
    {Language::German, 59, u"Ausgabe"},
    {Language::German, 61, u"Überweisung"},
    {Language::German, 71, u"Heute"},
    {Language::German, 89, u"Id"},
    {Language::German, 93, u"№"},
    {Language::German, 94, u""},
    {Language::German, 99, u"Ohne Namen"},
    {Language::German, 136, u"  bis  "},
    {Language::German, 157, u"Keine Transaktionen"},
    {Language::German, 172, u"Sie haben ein falsches Passwort eingegeben. Versuchen Sie nochmals."},
    {Language::German, 177, u"Fintrel"},
    {Language::German, 179, u"OK"},
    {Language::German, 183, u"De:Last Date"},
    {Language::German, 187, u" drucken"},
    {Language::German, 191, u"Bitte Wartezeit…"},
    {Language::German, 194, u" - "},
    {Language::German, 210, u"%"},
    {Language::German, 219, u"%d Transaktionen gefunden"},
    {Language::German, 223, u"Das Bericht \"%s\" existiert schon."},
    {Language::German, 229, u"Opening Balance"},
    {Language::German, 232, u"The \"%s\" currency is used with the following accounts:\r\n%s\r\nWould you like to change the currency of these accounts to the primary one (\"%s\") or to turn off \"%s\"?"},
    {Language::German, 273, u"Sportartikel"},
    {Language::German, 297, u"Budget set for category \"%s\" is %s.\r\nTransaction \"%s\" totaling at %s causes excess of %s."},
    {Language::German, 298, u"Verify Project"},
    {Language::German, 299, u"Ignore"},
    {Language::German, 300, u"Don't Ignore"},
    {Language::German, 301, u"Copy"},
    {Language::German, 302, u"The file %s already exists. Do you want to replace the existing file?"},
    {Language::German, 303, u"Enter a name for the new plan"},
    {Language::German, 304, u"Cannot delete the file %s"},
    {Language::German, 305, u"Shop"},
    {Language::German, 310, u"Cannot delete category \""},
    {Language::German, 311, u"\".\r\nThis category is used by one of the Shopping List elements."},
    {Language::German, 332, u"Backup"},
    {Language::German, 333, u"Price"},
    {Language::PortugueseBrazil, 0, u"Janeiro"},
    {Language::PortugueseBrazil, 1, u"Fevereiro"},
    {Language::PortugueseBrazil, 2, u"Março"},
    {Language::PortugueseBrazil, 3, u"Abril"},
    {Language::PortugueseBrazil, 4, u"Maio"},
    {Language::PortugueseBrazil, 5, u"Junho"},
    {Language::PortugueseBrazil, 6, u"Julho"},
    {Language::PortugueseBrazil, 7, u"Agosto"},
    {Language::PortugueseBrazil, 8, u"Setembro"},
    {Language::PortugueseBrazil, 9, u"Outubro"},
    {Language::PortugueseBrazil, 10, u"Novembro"},
    {Language::PortugueseBrazil, 11, u"Dezembro"},
    {Language::PortugueseBrazil, 12, u"Jan"},
    {Language::PortugueseBrazil, 13, u"Fev"},
    {Language::PortugueseBrazil, 14, u"Mar"},
    {Language::PortugueseBrazil, 15, u"Abr"},
    {Language::PortugueseBrazil, 16, u"Mai"},
    {Language::PortugueseBrazil, 17, u"Jun"},
    {Language::PortugueseBrazil, 18, u"Jul"},
    {Language::PortugueseBrazil, 19, u"Ago"},
    {Language::PortugueseBrazil, 20, u"Set"},
    {Language::PortugueseBrazil, 21, u"Out"},
    {Language::PortugueseBrazil, 22, u"Nov"},
    {Language::PortugueseBrazil, 23, u"Dez"},
    {Language::PortugueseBrazil, 24, u"Domingo"},
    {Language::PortugueseBrazil, 25, u"Segunda-feira"},
    {Language::PortugueseBrazil, 26, u"Terça-feira"},
    {Language::PortugueseBrazil, 27, u"Quarta-feira"},
    {Language::PortugueseBrazil, 28, u"Quinta-feira"},
    {Language::PortugueseBrazil, 29, u"Sexta-feira"},
    {Language::PortugueseBrazil, 30, u"Sábado"},
    {Language::PortugueseBrazil, 31, u"Dom"},
    {Language::PortugueseBrazil, 32, u"Seg"},
    {Language::PortugueseBrazil, 33, u"Ter"},
    {Language::PortugueseBrazil, 34, u"Qua"},
    {Language::PortugueseBrazil, 35, u"Qui"},
    {Language::PortugueseBrazil, 36, u"Sex"},
    {Language::PortugueseBrazil, 37, u"Sáb"},
    {Language::PortugueseBrazil, 45, u"Erro"},
    {Language::PortugueseBrazil, 46, u"Aviso"},
    {Language::PortugueseBrazil, 57, u"Receita"},
    {Language::PortugueseBrazil, 59, u"Despesa"},
    {Language::PortugueseBrazil, 61, u"Transferência"},
    {Language::PortugueseBrazil, 71, u"Hoje"},
    {Language::PortugueseBrazil, 89, u"Id"},
    {Language::PortugueseBrazil, 93, u"Nº"},
    {Language::PortugueseBrazil, 94, u""},
    {Language::PortugueseBrazil, 99, u"Sem Título"},
    {Language::PortugueseBrazil, 136, u"  até  "},
    {Language::PortugueseBrazil, 157, u"Sem transações"},
    {Language::PortugueseBrazil, 172, u"A senha que você digitou estava incorreta. Por favor tente novamente."},
    {Language::PortugueseBrazil, 177, u"Fintrel"},
    {Language::PortugueseBrazil, 179, u"OK"},
    {Language::PortugueseBrazil, 183, u"Último Data"},
    {Language::PortugueseBrazil, 187, u""},
    {Language::PortugueseBrazil, 191, u"Por favor, aguarde um momento..."},
    {Language::PortugueseBrazil, 194, u" - "},
    {Language::PortugueseBrazil, 210, u"%"},
    {Language::PortugueseBrazil, 219, u"%d items found"},
    {Language::PortugueseBrazil, 223, u"Um relatório com o mesmo nome já existe."},
    {Language::PortugueseBrazil, 229, u"LW_OPENING_BALANCE"},
    {Language::PortugueseBrazil, 232, u"The \"%s\" currency is used with the following accounts:\r\n%s\r\nWould you like to change the currency of these accounts to the primary one (\"%s\") or to turn off \"%s\"?"},
    {Language::PortugueseBrazil, 273, u"Equipamento Esportivo"},
    {Language::PortugueseBrazil, 297, u"Budget set for category \"%s\" is %s.\r\nTransaction \"%s\" totaling at %s causes excess of %s."},
    {Language::PortugueseBrazil, 298, u"Verify Project"},
    {Language::PortugueseBrazil, 299, u"Ignore"},
    {Language::PortugueseBrazil, 300, u"Don't Ignore"},
    {Language::PortugueseBrazil, 301, u"Copy"},
    {Language::PortugueseBrazil, 302, u"The file %s already exists. Do you want to replace the existing file?"},
    {Language::PortugueseBrazil, 303, u"Enter a name for the new plan"},
    {Language::PortugueseBrazil, 304, u"Cannot delete the file %s"},
    {Language::PortugueseBrazil, 305, u"Shop"},
    {Language::PortugueseBrazil, 310, u"Cannot delete category \""},
    {Language::PortugueseBrazil, 311, u"\".\r\nThis category is used by one of the Shopping List elements."},
    {Language::PortugueseBrazil, 332, u"Backup"},
    {Language::PortugueseBrazil, 333, u"Price"},
    {Language::Spanish, 0, u"Enero"},
    {Language::Spanish, 1, u"Febrero"},
    {Language::Spanish, 2, u"Marzo"},
    {Language::Spanish, 3, u"Abril"},
    {Language::Spanish, 4, u"Mayo"},
    {Language::Spanish, 5, u"Junio"},
    {Language::Spanish, 6, u"Julio"},
    {Language::Spanish, 7, u"Agosto"},
    {Language::Spanish, 8, u"Septiembre"},
    {Language::Spanish, 9, u"Octubre"},
    {Language::Spanish, 10, u"Noviembre"},
    {Language::Spanish, 11, u"Deciembre"},
    {Language::Spanish, 12, u"En"},
    {Language::Spanish, 13, u"Feb"},
    {Language::Spanish, 14, u"Mar"},
    {Language::Spanish, 15, u"Abr"},
    {Language::Spanish, 16, u"May"},
    {Language::Spanish, 17, u"Jun"},
    {Language::Spanish, 18, u"Jul"},
    {Language::Spanish, 19, u"Ago"},
    {Language::Spanish, 20, u"Sep"},
    {Language::Spanish, 21, u"Oct"},
    {Language::Spanish, 22, u"Nov"},
    {Language::Spanish, 23, u"Dec"},
    {Language::Spanish, 24, u"Domingo"},
    {Language::Spanish, 25, u"Lunes"},
    {Language::Spanish, 26, u"Martes"},
    {Language::Spanish, 27, u"Miércoles"},
    {Language::Spanish, 28, u"Jueves"},
    {Language::Spanish, 29, u"Viernes"},
    {Language::Spanish, 30, u"Sábado"},
    {Language::Spanish, 31, u"Dom"},
    {Language::Spanish, 32, u"Lun"},
    {Language::Spanish, 33, u"Mar"},
    {Language::Spanish, 34, u"Mié"},
    {Language::Spanish, 35, u"Jue"},
    {Language::Spanish, 36, u"Vie"},
    {Language::Spanish, 37, u"Sáb"},
    {Language::Spanish, 45, u"Error"},
    {Language::Spanish, 46, u"Aviso"},
    {Language::Spanish, 57, u"Ingreso"},
    {Language::Spanish, 59, u"Gastos"},
    {Language::Spanish, 61, u"Transferencia"},
    {Language::Spanish, 71, u"Hoy"},
    {Language::Spanish, 89, u"Id"},
    {Language::Spanish, 93, u"#"},
    {Language::Spanish, 94, u""},
    {Language::Spanish, 99, u"Sin nombre"},
    {Language::Spanish, 136, u"  hasta  "},
    {Language::Spanish, 157, u"No hay transacciones"},
    {Language::Spanish, 172, u"Ud ha intoducido contraseña incorrecta. Repita su tentativa."},
    {Language::Spanish, 177, u"Fintrel"},
    {Language::Spanish, 179, u"OK"},
    {Language::Spanish, 183, u"Es:Last Date"},
    {Language::Spanish, 187, u""},
    {Language::Spanish, 191, u"Por favor espera..."},
    {Language::Spanish, 194, u" - "},
    {Language::Spanish, 210, u" %"},
    {Language::Spanish, 219, u"%d transacciones encontradas"},
    {Language::Spanish, 223, u"Balance \"%s\" ya existe."},
    {Language::Spanish, 229, u"LW_OPENING_BALANCE"},
    {Language::Spanish, 232, u"The \"%s\" currency is used with the following accounts:\r\n%s\r\nWould you like to change the currency of these accounts to the primary one (\"%s\") or to turn off \"%s\"?"},
    {Language::Spanish, 273, u"Bienes deportivos\t"},
    {Language::Spanish, 297, u"Budget set for category \"%s\" is %s.\r\nTransaction \"%s\" totaling at %s causes excess of %s."},
    {Language::Spanish, 298, u"Verify Project"},
    {Language::Spanish, 299, u"Ignore"},
    {Language::Spanish, 300, u"Don't Ignore"},
    {Language::Spanish, 301, u"Copy"},
    {Language::Spanish, 302, u"The file %s already exists. Do you want to replace the existing file?"},
    {Language::Spanish, 303, u"Enter a name for the new plan"},
    {Language::Spanish, 304, u"Cannot delete the file %s"},
    {Language::Spanish, 305, u"Shop"},
    {Language::Spanish, 310, u"Cannot delete category \""},
    {Language::Spanish, 311, u"\".\r\nThis category is used by one of the Shopping List elements."},
    {Language::Spanish, 332, u"Backup"},
    {Language::Spanish, 333, u"Price"},
    {Language::Russian, 0, u"Январь"},
    {Language::Russian, 1, u"Февраль"},
    {Language::Russian, 2, u"Март"},
    {Language::Russian, 3, u"Апрель"},
    {Language::Russian, 4, u"Май"},
    {Language::Russian, 5, u"Июнь"},
    {Language::Russian, 6, u"Июль"},
    {Language::Russian, 7, u"Август"},
    {Language::Russian, 8, u"Сентябрь"},
    {Language::Russian, 9, u"Октябрь"},
    {Language::Russian, 10, u"Ноябрь"},
    {Language::Russian, 11, u"Декабрь"},
    {Language::Russian, 12, u"Янв"},
    {Language::Russian, 13, u"Фев"},
    {Language::Russian, 14, u"Мар"},
    {Language::Russian, 15, u"Апр"},
    {Language::Russian, 16, u"Май"},
    {Language::Russian, 17, u"Июн"},
    {Language::Russian, 18, u"Июл"},
    {Language::Russian, 19, u"Авг"},
    {Language::Russian, 20, u"Сен"},
    {Language::Russian, 21, u"Окт"},
    {Language::Russian, 22, u"Ноя"},
    {Language::Russian, 23, u"Дек"},
    {Language::Russian, 24, u"Воскресение"},
    {Language::Russian, 25, u"Понедельник"},
    {Language::Russian, 26, u"Вторник"},
    {Language::Russian, 27, u"Среда"},
    {Language::Russian, 28, u"Черверг"},
    {Language::Russian, 29, u"Пятница"},
    {Language::Russian, 30, u"Суббота"},
    {Language::Russian, 31, u"Вс"},
    {Language::Russian, 32, u"Пн"},
    {Language::Russian, 33, u"Вт"},
    {Language::Russian, 34, u"Ср"},
    {Language::Russian, 35, u"Чт"},
    {Language::Russian, 36, u"Пт"},
    {Language::Russian, 37, u"Сб"},
    {Language::Russian, 45, u"Ошибка"},
    {Language::Russian, 46, u"Внимание"},
    {Language::Russian, 57, u"Доход"},
    {Language::Russian, 59, u"Расход"},
    {Language::Russian, 61, u"Перевод"},
    {Language::Russian, 71, u"Сегодня"},
    {Language::Russian, 89, u"#"},
    {Language::Russian, 93, u"№"},
    {Language::Russian, 94, u""},
    {Language::Russian, 99, u"Без имени"},
    {Language::Russian, 136, u"  по  "},
    {Language::Russian, 157, u"Нет транзакций"},
    {Language::Russian, 172, u"Вы ввели неверный пароль. Повторите попытку."},
    {Language::Russian, 177, u"Fintrel"},
    {Language::Russian, 179, u"OK"},
    {Language::Russian, 183, u"Последняя дата"},
    {Language::Russian, 187, u""},
    {Language::Russian, 191, u"Пожалуйста, подождите..."},
    {Language::Russian, 194, u" - "},
    {Language::Russian, 210, u"Сумма %"},
    {Language::Russian, 219, u"Найдено %d транзакций"},
    {Language::Russian, 223, u"Отчет \"%s\" уже существует."},
    {Language::Russian, 229, u"Открытие счета"},
    {Language::Russian, 232, u"Валюта \"%s\" используется в следующих счетах:\r\n%s\r\nВы хотите изменить валюту этих счетов на базовую валюту (\"%s\") и отключить \"%s\"?"},
    {Language::Russian, 273, u"Спортивные Товары"},
    {Language::Russian, 297, u"На категорию \"%s\" установлен бюджет в размере %s.\r\nТранзакция \"%s\", сумма котрой равна %s, приводит к перерасходу в размере %s."},
    {Language::Russian, 298, u"Проверка проекта"},
    {Language::Russian, 301, u"копия"},
    {Language::Russian, 310, u"Cannot delete category \""},
    {Language::Russian, 311, u"\".\r\nThis category is used by one of the Shopping List elements."},
};

TEST(CLanguage, FixedTextsAtTheirIndexes) {
  const CLanguage language;
  for (const FixedText& fixed : fixedTexts) {
    // EXPECT rather than ASSERT lets one run list every text that differs. The message names
    // language and slot because the text alone may occur in several languages.
    EXPECT_EQ(utf8(language.table(fixed.language)[fixed.index]), utf8(fixed.text))
        << languageName(fixed.language) << " text " << fixed.index;
  }
}

// Slots no code reads; German 187 is the one exception.
const std::set<int> emptySlots = {40,  41,  43,  88,  91,  92,  94,  103, 104, 105, 106, 107, 108,
                                  109, 110, 111, 112, 113, 114, 115, 116, 118, 178, 187};

// A slot must be empty when it lies at or above filledCount or is listed in emptySlots, and filled
// otherwise. Text 333 is pinned as filled, while index 334 must read empty in a later test, so
// filledCount works out at 334. A text added at the end has to raise that limit, or it fails here.
TEST(CLanguage, EveryTableIsFilledExceptTheUnusedSlots) {
  const CLanguage language;
  for (Language lang : allLanguages) {
    const auto& table = language.table(lang);
    for (int i = 0; i < CLanguage::slotCount; ++i) {
      // Slot 187 is listed as empty, yet German holds " drucken" there. The exception is tied to
      // both language and slot, so 187 has to stay empty in the other four tables.
      const bool germanPrint = lang == Language::German && i == 187;
      const bool expectEmpty = i >= CLanguage::filledCount || (emptySlots.count(i) != 0 && !germanPrint);
      EXPECT_EQ(table[i].empty(), expectEmpty) << languageName(lang) << " text " << i;
    }
  }
}

// Returns the printf-style conversions of a text in their order, repeats included. Order matters
// because printf takes its arguments by position: a translation that swapped %s and %d would read
// the wrong argument. Text 219 gives one entry, %d, and text 232 gives %s four times. A percent
// sign with no conversion after it, as in "Actual %", gives nothing.
std::vector<std::string> placeholders(const std::u16string& text) {
  // The pattern allows flags, a width, a precision and a length prefix before one of s, d, i or u.
  // The double percent comes first, so in %%d it is taken as one literal percent sign and the d is
  // left as text. For %lld the prefix l is tried first, fails on the second l, and the search goes
  // back to take ll. Being static, the expression is compiled once for all calls.
  static const std::regex conversion("%%|%[-0]*[0-9]*(\\.[0-9]*)?(I64|h|l|ll)?[sdiu]");
  std::vector<std::string> found;
  // The iterators below point into this string, so it has to be a named variable that lives as
  // long as the loop. The pattern is plain ASCII, and no byte of a multi-byte UTF-8 letter can
  // pass for a percent sign.
  const std::string s = utf8(text);
  for (auto it = std::sregex_iterator(s.begin(), s.end(), conversion); it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
  }
  return found;
}

// Returns the blanks before and after a text, joined by a bar, so that one comparison covers both
// ends. " already exists." gives one blank before the bar and none after it, "  to  " gives two on
// each side, and an empty text gives the bar alone. The letters play no part, so texts of
// different length and language can be compared.
std::string edgeBlanks(const std::u16string& text) {
  const auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  std::size_t lead = 0;
  while (lead < text.size() && isBlank(text[lead])) ++lead;
  // The count from the back stops at the blanks already counted in front. A text of three blanks
  // thus has lead 3 and trail 0, not 3 and 3, and the unsigned subtraction cannot wrap because
  // lead never exceeds the size.
  std::size_t trail = 0;
  while (trail < text.size() - lead && isBlank(text[text.size() - 1 - trail])) ++trail;
  // With no trailing blanks the second substr starts exactly at the size, which is allowed and
  // gives an empty string.
  return utf8(text.substr(0, lead)) + "|" + utf8(text.substr(text.size() - trail));
}

TEST(CLanguage, TranslationsKeepPlaceholdersAndEdgeBlanksOfEnglish) {
  const CLanguage language;
  const auto& english = language.table(Language::English);
  // Fixed translations that differ from English on purpose.
  const std::set<std::pair<Language, int>> placeholderExceptions = {{Language::PortugueseBrazil, 223}};
  // These pairs skip the blank check alone; their placeholders are still compared. Spanish 210 is
  // " %" with a blank in front where English "Actual %" has none, and Spanish 273 ends with a tab.
  // A pair covers one slot in one language, so the slot stays checked in the languages not named.
  const std::set<std::pair<Language, int>> blankExceptions = {
      {Language::German, 194}, {Language::PortugueseBrazil, 194}, {Language::Spanish, 194},
      {Language::Russian, 194}, {Language::Spanish, 210},         {Language::Spanish, 273},
      {Language::German, 187}};
  for (Language lang : allLanguages) {
    const auto& table = language.table(lang);
    for (int i = 0; i < CLanguage::filledCount; ++i) {
      // This check also runs on empty slots: an empty English text has no placeholders, so a
      // translation standing there, such as German 187, may not have any either.
      if (placeholderExceptions.count({lang, i}) == 0) {
        EXPECT_EQ(placeholders(table[i]), placeholders(english[i])) << languageName(lang) << " text " << i;
      }
      // An empty English text says nothing about blanks and would demand a translation without
      // any, so such slots are left out.
      if (blankExceptions.count({lang, i}) == 0 && !english[i].empty()) {
        EXPECT_EQ(edgeBlanks(table[i]), edgeBlanks(english[i])) << languageName(lang) << " text " << i;
      }
    }
  }
  // The exempted text names no report, while English 223 has one %s. printf ignores surplus
  // arguments but has nothing to read for a surplus placeholder, so the exempted text must have
  // none at all.
  EXPECT_TRUE(placeholders(language.table(Language::PortugueseBrazil)[223]).empty());
}

TEST(CLanguage, DefaultCategoryNamesAvoidCharactersRefusedInNames) {
  const CLanguage language;
  for (Language lang : allLanguages) {
    // The 64 slots from 233 to 296 lie between the currency question at 232 and the budget message
    // at 297; "Sporting Goods" at 273 is one of them. The limits are written out here, so names
    // added outside this range would not be checked.
    for (int i = 233; i <= 296; ++i) {
      EXPECT_EQ(language.table(lang)[i].find_first_of(u"[]:|^"), std::u16string::npos)
          << languageName(lang) << " text " << i;
    }
  }
}

TEST(CLanguage, RepeatPhrasesForWeeksDifferOnlyInRussian) {
  const CLanguage language;
  for (Language lang : allLanguages) {
    const auto& table = language.table(lang);
    // Compares two blocks of twelve phrases, 140 to 151 and 195 to 206, slot by slot. n runs from
    // 0 while the phrase is for N = n + 1, so N = 3 pairs slot 142 with 197. In four languages
    // both blocks must hold the same words, so a change to one has to be made in the other.
    for (int n = 0; n < 12; ++n) {
      if (lang == Language::Russian) {
        // In Russian each of the twelve pairs has to differ, so one block copied over the other is
        // noticed.
        EXPECT_NE(table[195 + n], table[140 + n]) << "N = " << n + 1;
      } else {
        EXPECT_EQ(table[195 + n], table[140 + n]) << languageName(lang) << " N = " << n + 1;
      }
    }
  }
}

TEST(CLanguage, IndexOutsideTheTableReadsEmpty) {
  const CLanguage language;
  for (Language lang : allLanguages) {
    const auto& table = language.table(lang);
    // Indexes below zero and past the end read as an empty text, so a caller needs no range check
    // of its own. INT_MIN and INT_MAX would expose a check that does arithmetic on the index and
    // overflows. 334 is the first index after the last filled text, 333.
    for (int index : {-1, -400, INT_MIN, 400, 401, INT_MAX, 334, 399}) {
      EXPECT_TRUE(table[index].empty()) << languageName(lang) << " index " << index;
    }
  }
  EXPECT_TRUE(language.currentTexts(-1).empty());
  EXPECT_TRUE(language.currentTexts(400).empty());
  EXPECT_EQ(language.currentTexts(399), u"");
}

TEST(CLanguage, SelectionMovesOnlyTheCurrentTable) {
  CLanguage language;
  // Addresses are compared, not contents: currentTable() has to return the very table that table()
  // returns, not a copy. A new object starts with English.
  EXPECT_EQ(&language.currentTable(), &language.table(Language::English));
  struct Step {
    // A pointer to a member function lets one loop run all five selectors on the same object, each
    // starting from the language that the step before it left.
    void (CLanguage::*select)();
    Language expected;
    // Expected text 45. English and Spanish both say "Error", so this alone cannot tell them
    // apart; the address check in the loop does.
    const char16_t* error;
  };
  const Step steps[] = {
      {&CLanguage::selectGerman, Language::German, u"Fehler"},
      {&CLanguage::selectGerman, Language::German, u"Fehler"},  // selecting it again changes nothing
      {&CLanguage::selectPortugueseBrazil, Language::PortugueseBrazil, u"Erro"},
      {&CLanguage::selectSpanish, Language::Spanish, u"Error"},
      {&CLanguage::selectRussian, Language::Russian, u"Ошибка"},
      {&CLanguage::selectEnglish, Language::English, u"Error"},
  };
  // This is a copy. A reference into the table would follow any change made by the selectors, and
  // the comparison at the end could not fail.
  const std::u16string germanJanuary = language.table(Language::German)[0];
  for (const Step& step : steps) {
    (language.*step.select)();
    EXPECT_EQ(&language.currentTable(), &language.table(step.expected)) << languageName(step.expected);
    EXPECT_EQ(language.currentTexts(45), step.error) << languageName(step.expected);
    EXPECT_EQ(language.currentTexts(177), u"Fintrel");
  }
  EXPECT_EQ(language.table(Language::German)[0], germanJanuary);
}

TEST(CLanguage, GlobalObjectIsOneInstanceWithEnglishCurrent) {
  CLanguage& first = languageObject();
  EXPECT_EQ(&first, &languageObject());
  // Holds as long as nothing in the same run has switched the shared object before, so a test that
  // selects languages should do so on a local CLanguage.
  EXPECT_EQ(&first.currentTable(), &first.table(Language::English));
  EXPECT_EQ(first.currentTexts(99), u"Untitled");
}

}  // namespace
