/*
 * Renders and reads dates and times with its own name tables instead of the process locale.
 * splitPicture cuts a picture into letter runs and literal text, and both formatters walk those
 * parts, replacing the runs they know and copying the rest. The readers go the other way: tokenize
 * cuts the user's text into numbers and words, the words are looked up in the name tables, and the
 * locale's pictures settle which number is the day, the month or the year. dateTimeLocaleFrom
 * collects the pictures, designators and names that both directions take as input. The functions
 * keep no state between calls.
 */
#include "core/services/DatePicture.h"

#include <algorithm>
#include <vector>

#include "core/services/CaseInsensitiveOrder.h"
#include "core/services/LocaleProvider.h"
#include "core/services/TextPieces.h"

namespace fintrel {
namespace {

// Windows' names for the shipped locales, so dates read the same whatever glibc has installed.
const DateNames kEnglish{
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September", u"October",
     u"November", u"December"},
    {},
    {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"},
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"},
    {u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"},
};

// The empty braces leave twelve empty genitive names, which makes formatDatePicture fall back to
// the plain month names.
const DateNames kGerman{
    {u"Januar", u"Februar", u"M\u00E4rz", u"April", u"Mai", u"Juni", u"Juli", u"August", u"September", u"Oktober",
     u"November", u"Dezember"},
    {},
    {u"Jan", u"Feb", u"M\u00E4r", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"},
    {u"Sonntag", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag"},
    {u"So", u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa"},
};

// Several weekday names contain a hyphen, so they can be found only because tokenize keeps such
// words in one piece.
const DateNames kPortuguese{
    {u"janeiro", u"fevereiro", u"mar\u00E7o", u"abril", u"maio", u"junho", u"julho", u"agosto", u"setembro",
     u"outubro", u"novembro", u"dezembro"},
    {},
    {u"jan", u"fev", u"mar", u"abr", u"mai", u"jun", u"jul", u"ago", u"set", u"out", u"nov", u"dez"},
    {u"domingo", u"segunda-feira", u"ter\u00E7a-feira", u"quarta-feira", u"quinta-feira", u"sexta-feira",
     u"s\u00E1bado"},
    {u"dom", u"seg", u"ter", u"qua", u"qui", u"sex", u"s\u00E1b"},
};

// "mar" stands in both short lists, for March and for Tuesday, so the order of lookups in
// parseDateWithLocale matters.
const DateNames kSpanish{
    {u"enero", u"febrero", u"marzo", u"abril", u"mayo", u"junio", u"julio", u"agosto", u"septiembre", u"octubre",
     u"noviembre", u"diciembre"},
    {},
    {u"ene", u"feb", u"mar", u"abr", u"may", u"jun", u"jul", u"ago", u"sep", u"oct", u"nov", u"dic"},
    {u"domingo", u"lunes", u"martes", u"mi\u00E9rcoles", u"jueves", u"viernes", u"s\u00E1bado"},
    {u"dom", u"lun", u"mar", u"mi\u00E9", u"jue", u"vie", u"s\u00E1b"},
};

// The one table with genitive month names: a picture with a day number, such as "d MMMM", takes
// the second list, while "MMMM yyyy" takes the first.
const DateNames kRussian{
    {u"\u042F\u043D\u0432\u0430\u0440\u044C", u"\u0424\u0435\u0432\u0440\u0430\u043B\u044C", u"\u041C\u0430\u0440\u0442",
     u"\u0410\u043F\u0440\u0435\u043B\u044C", u"\u041C\u0430\u0439", u"\u0418\u044E\u043D\u044C",
     u"\u0418\u044E\u043B\u044C", u"\u0410\u0432\u0433\u0443\u0441\u0442",
     u"\u0421\u0435\u043D\u0442\u044F\u0431\u0440\u044C", u"\u041E\u043A\u0442\u044F\u0431\u0440\u044C",
     u"\u041D\u043E\u044F\u0431\u0440\u044C", u"\u0414\u0435\u043A\u0430\u0431\u0440\u044C"},
    {u"\u044F\u043D\u0432\u0430\u0440\u044F", u"\u0444\u0435\u0432\u0440\u0430\u043B\u044F", u"\u043C\u0430\u0440\u0442\u0430",
     u"\u0430\u043F\u0440\u0435\u043B\u044F", u"\u043C\u0430\u044F", u"\u0438\u044E\u043D\u044F",
     u"\u0438\u044E\u043B\u044F", u"\u0430\u0432\u0433\u0443\u0441\u0442\u0430",
     u"\u0441\u0435\u043D\u0442\u044F\u0431\u0440\u044F", u"\u043E\u043A\u0442\u044F\u0431\u0440\u044F",
     u"\u043D\u043E\u044F\u0431\u0440\u044F", u"\u0434\u0435\u043A\u0430\u0431\u0440\u044F"},
    {u"\u044F\u043D\u0432", u"\u0444\u0435\u0432", u"\u043C\u0430\u0440", u"\u0430\u043F\u0440", u"\u043C\u0430\u0439",
     u"\u0438\u044E\u043D", u"\u0438\u044E\u043B", u"\u0430\u0432\u0433", u"\u0441\u0435\u043D", u"\u043E\u043A\u0442",
     u"\u043D\u043E\u044F", u"\u0434\u0435\u043A"},
    {u"\u0432\u043E\u0441\u043A\u0440\u0435\u0441\u0435\u043D\u044C\u0435",
     u"\u043F\u043E\u043D\u0435\u0434\u0435\u043B\u044C\u043D\u0438\u043A", u"\u0432\u0442\u043E\u0440\u043D\u0438\u043A",
     u"\u0441\u0440\u0435\u0434\u0430", u"\u0447\u0435\u0442\u0432\u0435\u0440\u0433",
     u"\u043F\u044F\u0442\u043D\u0438\u0446\u0430", u"\u0441\u0443\u0431\u0431\u043E\u0442\u0430"},
    {u"\u0412\u0441", u"\u041F\u043D", u"\u0412\u0442", u"\u0421\u0440", u"\u0427\u0442", u"\u041F\u0442",
     u"\u0421\u0431"},
};

// Keeps only the part before the first "-" or "_", so "de-DE" and "DE_at" both give "de".
// Characters outside A to Z pass unchanged.
std::u16string asciiLower(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'-' || c == u'_') break;
    out += (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
  }
  return out;
}

// Compares unit by unit after folding, so texts of different length never match. Empty texts do
// not match either, not even each other, so an empty table entry or designator cannot be found.
bool sameFolded(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size() || a.empty()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Blanks and punctuation between the parts of a date or time.
bool isSeparator(char16_t c) {
  // All ASCII other than letters and digits separates, including the hyphen and the apostrophe.
  // tokenize makes the exception for hyphens inside words.
  if (c < 0x80) return !isAsciiDigit(c) && !((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'));
  // Beyond ASCII only these blanks and direction marks separate. Any other character counts as
  // part of a word, which keeps accented and Cyrillic names whole.
  return c == 0x00A0 || c == 0x202F || c == 0x2009 || c == 0x200E || c == 0x200F || c == 0x3000;
}

// A run of digits or a word. begin and end are offsets into the text given to tokenize, end
// exclusive, so that parseTimeWithLocale can look at what stood between two tokens.
struct Token {
  bool number = false;
  std::u16string text;
  size_t begin = 0;
  size_t end = 0;
};

// Separators are dropped, and a change between digits and letters also ends a token, so "9PM"
// gives "9" and "PM", and "7.Mai" gives "7" and "Mai". Empty or all-separator text gives no
// tokens.
std::vector<Token> tokenize(std::u16string_view text) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < text.size()) {
    if (isSeparator(text[i])) {
      ++i;
      continue;
    }
    Token token;
    token.number = isAsciiDigit(text[i]);
    token.begin = i;
    while (i < text.size()) {
      // A hyphen inside a word belongs to it ("segunda-feira"); elsewhere it separates.
      const bool joiningHyphen = !token.number && text[i] == u'-' && !token.text.empty() && i + 1 < text.size() &&
                                 !isSeparator(text[i + 1]) && !isAsciiDigit(text[i + 1]);
      // The first character always passes this test, because it is no separator and has set the
      // token's kind. Each token therefore takes at least one character and the outer loop moves
      // on.
      if (!joiningHyphen && (isSeparator(text[i]) || isAsciiDigit(text[i]) != token.number)) break;
      token.text += text[i++];
    }
    token.end = i;
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// The picture split into letter runs and literal text.
struct PicturePart {
  // letter and count describe a run such as "MMM" and mean nothing for a literal. A run keeps its
  // own letters in text, so that a formatter can copy a run it does not render.
  bool literal = true;
  char16_t letter = 0;
  size_t count = 0;
  std::u16string text;
};

// Cuts "d' de 'MMMM" into the run "d", the literal " de " and the run "MMMM". Neighbouring
// literals merge into one part, and the enclosing quotes are gone from the result.
std::vector<PicturePart> splitPicture(std::u16string_view picture) {
  std::vector<PicturePart> parts;
  auto appendLiteral = [&parts](std::u16string_view text) {
    if (parts.empty() || !parts.back().literal) parts.push_back(PicturePart{});
    parts.back().text += text;
  };
  size_t i = 0;
  while (i < picture.size()) {
    const char16_t c = picture[i];
    if (c == u'\'') {
      // Outside quoted text a doubled quote is one literal quote and opens nothing.
      if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
        appendLiteral(u"'");
        i += 2;
        continue;
      }
      ++i;
      std::u16string quoted;
      // Reads up to the closing quote, turning a doubled quote into one. Without a closing quote
      // the rest of the picture is literal.
      while (i < picture.size()) {
        if (picture[i] == u'\'') {
          if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
            quoted += u'\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        quoted += picture[i++];
      }
      appendLiteral(quoted);
      continue;
    }
    // "g" forms a run of its own although neither formatter renders it. Both copy it through their
    // default case.
    const bool pictureLetter = c == u'd' || c == u'M' || c == u'y' || c == u'g' || c == u'h' || c == u'H' ||
                               c == u'm' || c == u's' || c == u't';
    if (!pictureLetter) {
      appendLiteral(std::u16string_view(&picture[i], 1));
      ++i;
      continue;
    }
    size_t j = i;
    while (j < picture.size() && picture[j] == c) ++j;
    PicturePart part;
    part.literal = false;
    part.letter = c;
    part.count = j - i;
    part.text = std::u16string(picture.substr(i, j - i));
    parts.push_back(std::move(part));
    i = j;
  }
  return parts;
}

// Pads with zeros up to minDigits and puts the sign in front without counting it: 7 with two
// digits gives "07", -5 gives "-05". Longer values are not cut.
std::u16string number(int value, size_t minDigits) {
  std::u16string digits;
  const bool negative = value < 0;
  // Negating as unsigned keeps the smallest int from overflowing.
  unsigned magnitude = negative ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  // The body runs once even for zero, which gives "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude > 0);
  while (digits.size() < minDigits) digits.insert(digits.begin(), u'0');
  if (negative) digits.insert(digits.begin(), u'-');
  return digits;
}

// An index outside the table gives an empty name, so odd tm fields print nothing instead of
// reading past the array. The fallback is static because the function returns a reference.
template <size_t N>
const std::u16string& nameAt(const std::array<std::u16string, N>& names, int index) {
  static const std::u16string empty;
  return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)] : empty;
}

// "ddd" and "dddd" are weekday names and do not count. The answer decides whether "MMMM" takes the
// genitive month name.
bool showsDayNumber(const std::vector<PicturePart>& parts) {
  for (const auto& p : parts)
    if (!p.literal && p.letter == u'd' && p.count <= 2) return true;
  return false;
}

// Positions of the first day, month and year letters; npos when the picture lacks one.
struct FieldOrder {
  size_t day = std::u16string::npos;
  size_t month = std::u16string::npos;
  size_t year = std::u16string::npos;
};

// Positions count the picture's parts from 1, literals included: "d.M.yyyy" gives day 1, month 3
// and year 5. Only their relative order carries meaning, and a repeated field keeps its first
// position.
FieldOrder fieldOrder(std::u16string_view picture) {
  FieldOrder order;
  size_t index = 0;
  for (const auto& p : splitPicture(picture)) {
    ++index;
    if (p.literal) continue;
    if (p.letter == u'd' && p.count <= 2 && order.day == std::u16string::npos) order.day = index;
    if (p.letter == u'M' && order.month == std::u16string::npos) order.month = index;
    if (p.letter == u'y' && order.year == std::u16string::npos) order.year = index;
  }
  return order;
}

// The words a picture itself writes, such as "de" from "d' de 'MMMM". parseDateWithLocale skips
// them in the user's text. A literal with several words gives one entry for each.
std::vector<std::u16string> literalWords(std::u16string_view picture) {
  std::vector<std::u16string> words;
  for (const auto& p : splitPicture(picture)) {
    if (!p.literal) continue;
    for (auto& token : tokenize(p.text))
      if (!token.number) words.push_back(token.text);
  }
  return words;
}

// Returns the zero-based index of the first match, or -1.
template <size_t N>
int findName(const std::array<std::u16string, N>& names, std::u16string_view word) {
  for (size_t i = 0; i < N; ++i)
    if (sameFolded(names[i], word)) return static_cast<int>(i);
  return -1;
}

// Gives 1 to 12, or 0 when the word is no month. The locale's own names are tried before the
// English ones, so with Portuguese names both "maio" and "May" give 5.
int monthFromName(const DateNames& names, std::u16string_view word) {
  for (const DateNames* table : {&names, &kEnglish}) {
    for (const auto* list : {&table->months, &table->genitiveMonths, &table->shortMonths}) {
      const int index = findName(*list, word);
      if (index >= 0) return index + 1;
    }
  }
  return 0;
}

// English weekday names are accepted beside those of the locale.
bool isWeekdayName(const DateNames& names, std::u16string_view word) {
  for (const DateNames* table : {&names, &kEnglish})
    if (findName(table->weekdays, word) >= 0 || findName(table->shortWeekdays, word) >= 0) return true;
  return false;
}

// 2000 and 2024 are leap years, 1900 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, since it indexes the table directly.
int daysInMonth(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Keeps how many digits were typed, because the value alone cannot tell "24" from "0024", and the
// year rules depend on it.
struct NumberToken {
  int value = 0;
  size_t digits = 0;
};

// The century is filled in only for one or two typed digits: "24" gives 2024 and "30" gives 1930,
// but "0024" stays the year 24.
int yearFrom(const NumberToken& n) {
  if (n.digits <= 2) return n.value < 30 ? 2000 + n.value : 1900 + n.value;
  return n.value;
}

// A number above 31 can be no day or month, so "45" counts as a year by value and "2024" by
// length. "24" remains open.
bool looksLikeYear(const NumberToken& n) { return n.digits >= 3 || n.value > 31; }

}  // namespace

// Works on the picture text directly, without splitting it into parts. The minute letter "m" is
// widened along with "d" and "M".
std::u16string twoDigitDayMonthPicture(std::u16string_view picture) {
  std::u16string widened(picture);
  // Each single letter becomes two, then runs of three become two (three passes).
  for (const char16_t letter : {u'd', u'm', u'M'}) {
    const std::u16string one(1, letter), two(2, letter), three(3, letter);
    replaceEvery(widened, one, two);
    // The first replacement doubles every run, and each pass then shrinks it. A run of four goes
    // from eight to six, four and three letters; a run of three goes from six to four, three and
    // two.
    for (int pass = 0; pass < 3; ++pass) replaceEvery(widened, three, two);
  }
  return widened;
}

// The region plays no part: "de-AT" gets the German names. The reference is to a constant table
// and stays valid while the program runs.
const DateNames& dateNamesFor(std::u16string_view languageTag) {
  const std::u16string language = asciiLower(languageTag);
  if (language == u"de") return kGerman;
  if (language == u"pt") return kPortuguese;
  if (language == u"es") return kSpanish;
  if (language == u"ru") return kRussian;
  return kEnglish;
}

// The names are copied into the result, so it does not depend on the tables or on the provider
// afterwards.
DateTimeLocale dateTimeLocaleFrom(const LocaleProvider& provider) {
  DateTimeLocale locale;
  locale.shortDatePicture = provider.localeInfo(LocaleItem::ShortDatePicture);
  locale.longDatePicture = provider.localeInfo(LocaleItem::LongDatePicture);
  locale.timePicture = provider.localeInfo(LocaleItem::TimePicture);
  locale.amDesignator = provider.localeInfo(LocaleItem::AmDesignator);
  locale.pmDesignator = provider.localeInfo(LocaleItem::PmDesignator);
  locale.names = dateNamesFor(provider.localeInfo(LocaleItem::LanguageTag));
  return locale;
}

// Expects fields in the tm convention: years from 1900, months and weekdays from 0. The values are
// not checked; a month or weekday outside its table prints as nothing.
std::u16string formatDatePicture(std::u16string_view picture, const std::tm& fields, const DateTimeLocale& locale) {
  const auto parts = splitPicture(picture);
  // Worked out over the whole picture first, because the day number may come after the month.
  const bool genitive = showsDayNumber(parts);
  const int year = fields.tm_year + 1900;
  std::u16string out;
  for (const auto& p : parts) {
    if (p.literal) {
      out += p.text;
      continue;
    }
    switch (p.letter) {
      case u'd':
        if (p.count <= 2) {
          out += number(fields.tm_mday, p.count);
        } else {
          // Three letters give the short weekday name, four or more the full one.
          out += nameAt(p.count == 3 ? locale.names.shortWeekdays : locale.names.weekdays, fields.tm_wday);
        }
        break;
      case u'M':
        if (p.count <= 2) {
          out += number(fields.tm_mon + 1, p.count);
        } else if (p.count == 3) {
          out += nameAt(locale.names.shortMonths, fields.tm_mon);
        } else {
          // Without a day number, or in a language with no genitive names, the plain month name is
          // used.
          const std::u16string& genitiveName = nameAt(locale.names.genitiveMonths, fields.tm_mon);
          out += genitive && !genitiveName.empty() ? genitiveName : nameAt(locale.names.months, fields.tm_mon);
        }
        break;
      case u'y':
        // For 2005 "y" gives "5" and "yy" gives "05". Three or more letters give the full year
        // with at least four digits.
        if (p.count <= 2) {
          out += number(year % 100, p.count);
        } else {
          out += number(year, 4);
        }
        break;
      default:
        out += p.text;
        break;
    }
  }
  return out;
}

// Entries are appended to placed, which is not cleared first. Their offsets refer to the returned
// text, not to the picture.
std::u16string formatTimePicture(std::u16string_view picture, const std::tm& fields, const DateTimeLocale& locale,
                                 std::vector<PlacedTimeLetter>* placed) {
  const std::u16string& designator = fields.tm_hour < 12 ? locale.amDesignator : locale.pmDesignator;
  std::u16string out;
  for (const auto& p : splitPicture(picture)) {
    if (p.literal) {
      out += p.text;
      continue;
    }
    const size_t begin = out.size();
    // Runs longer than two letters are still padded to two digits only.
    const size_t width = p.count >= 2 ? 2 : 1;
    switch (p.letter) {
      case u'h': {
        // The twelve-hour clock has no zero: hours 0 and 12 both show as 12, and 13 shows as 1.
        const int hour12 = fields.tm_hour % 12 == 0 ? 12 : fields.tm_hour % 12;
        out += number(hour12, width);
        break;
      }
      case u'H': out += number(fields.tm_hour, width); break;
      case u'm': out += number(fields.tm_min, width); break;
      case u's': out += number(fields.tm_sec, width); break;
      case u't':
        if (p.count == 1) {
          // A single "t" shows the first UTF-16 unit of the designator. With an empty designator
          // nothing is written, yet the run is still recorded in placed, with begin equal to end.
          if (!designator.empty()) out += designator[0];
        } else {
          out += designator;
        }
        break;
      default: out += p.text; break;
    }
    // Date letters reach the output as copied text and are not reported in placed.
    const bool timeLetter = p.letter == u'h' || p.letter == u'H' || p.letter == u'm' || p.letter == u's' ||
                            p.letter == u't';
    if (placed != nullptr && timeLetter) placed->push_back({p.letter, begin, out.size()});
  }
  return out;
}

// Classifies every token first, then assigns the numbers to fields, and checks the calendar last.
// One word it cannot place makes the whole text no date.
std::optional<ParsedDate> parseDateWithLocale(std::u16string_view text, const DateTimeLocale& locale,
                                              int currentYear) {
  // Words from both pictures are allowed, whichever form the user typed.
  std::vector<std::u16string> literals = literalWords(locale.longDatePicture);
  for (auto& w : literalWords(locale.shortDatePicture)) literals.push_back(std::move(w));

  std::vector<NumberToken> numbers;
  int monthByName = 0;
  for (const auto& token : tokenize(text)) {
    if (token.number) {
      // Four digits are the most a year needs here, and the limit also keeps the value below from
      // overflowing.
      if (token.text.size() > 4) return std::nullopt;
      NumberToken n;
      for (char16_t c : token.text) n.value = n.value * 10 + (c - u'0');
      n.digits = token.text.size();
      numbers.push_back(n);
      continue;
    }
    // Months are tried before weekdays, so the Spanish "mar" counts as March and not as Tuesday.
    const int month = monthFromName(locale.names, token.text);
    if (month > 0) {
      // A second month name makes the text ambiguous, so it is refused.
      if (monthByName > 0) return std::nullopt;
      monthByName = month;
      continue;
    }
    if (isWeekdayName(locale.names, token.text)) continue;
    bool literal = false;
    for (const auto& w : literals) literal = literal || sameFolded(w, token.text);
    if (!literal) return std::nullopt;
  }

  ParsedDate date;
  if (monthByName > 0) {
    date.month = monthByName;
    // A month written as a name follows the long picture; an all-number date follows the short one
    // further down.
    const FieldOrder order = fieldOrder(locale.longDatePicture);
    // When the picture lacks the day or the year, the day is taken to come first.
    const bool dayBeforeYear = order.day == std::u16string::npos || order.year == std::u16string::npos ||
                               order.day < order.year;
    if (numbers.size() == 1) {
      // A lone number beside a month name has to be the day: "May 7" is read in currentYear, while
      // "May 2024" is refused.
      if (numbers[0].digits > 2) return std::nullopt;
      date.day = numbers[0].value;
      date.year = currentYear;
    } else if (numbers.size() == 2) {
      // The picture's order holds unless exactly one of the numbers looks like a year. "2024 May
      // 7" is read year first under any picture, and "7 May 45" takes 45 as the year, giving 1945.
      bool yearFirst = !dayBeforeYear;
      if (looksLikeYear(numbers[0]) && !looksLikeYear(numbers[1])) yearFirst = true;
      if (looksLikeYear(numbers[1]) && !looksLikeYear(numbers[0])) yearFirst = false;
      const NumberToken& dayNumber = yearFirst ? numbers[1] : numbers[0];
      if (dayNumber.digits > 2) return std::nullopt;
      date.day = dayNumber.value;
      date.year = yearFrom(yearFirst ? numbers[0] : numbers[1]);
    } else {
      return std::nullopt;
    }
  } else {
    FieldOrder order = fieldOrder(locale.shortDatePicture);
    // A short picture without a day or month number falls back to month, day, year.
    if (order.day == std::u16string::npos || order.month == std::u16string::npos) order = FieldOrder{2, 1, 3};
    // A picture with no year places it after both other fields, which keeps the three positions
    // distinct.
    if (order.year == std::u16string::npos) order.year = std::max(order.day, order.month) + 1;
    if (numbers.size() == 3) {
      if (looksLikeYear(numbers[0])) {
        // Year first, as in 2024-05-07, whatever the picture says.
        order = FieldOrder{3, 2, 1};
      }
      // Turns a position in the picture into an index into numbers by counting the fields before
      // it. With "d.M.yyyy" the positions 1, 3 and 5 become 0, 1 and 2, so "7.5.24" gives day 7,
      // month 5 and year 2024. The positions must differ, or two fields would read the same
      // number.
      auto rank = [&order](size_t position) {
        int r = 0;
        for (size_t other : {order.day, order.month, order.year})
          if (other < position) ++r;
        return r;
      };
      const NumberToken& d = numbers[static_cast<size_t>(rank(order.day))];
      const NumberToken& m = numbers[static_cast<size_t>(rank(order.month))];
      const NumberToken& y = numbers[static_cast<size_t>(rank(order.year))];
      if (d.digits > 2 || m.digits > 2) return std::nullopt;
      date.day = d.value;
      date.month = m.value;
      date.year = yearFrom(y);
    } else if (numbers.size() == 2) {
      // Two numbers are day and month in the short picture's order: "5/7" is May 7 under
      // "M/d/yyyy" and July 5 under "d/M/yyyy".
      const bool dayFirst = order.day < order.month;
      const NumberToken& d = dayFirst ? numbers[0] : numbers[1];
      const NumberToken& m = dayFirst ? numbers[1] : numbers[0];
      if (d.digits > 2 || m.digits > 2) return std::nullopt;
      date.day = d.value;
      date.month = m.value;
      date.year = currentYear;
    } else {
      return std::nullopt;
    }
  }
  // The month must be checked before daysInMonth uses it as an index. February 29 passes only in a
  // leap year, also when the year came from currentYear.
  if (date.month < 1 || date.month > 12 || date.year < 1 || date.day < 1 ||
      date.day > daysInMonth(date.year, date.month))
    return std::nullopt;
  return date;
}

// Collects up to three numbers and at most one designator, which may stand before or after them,
// then converts to a 24-hour time.
std::optional<ParsedTime> parseTimeWithLocale(std::u16string_view text, const DateTimeLocale& locale) {
  std::vector<Token> numbers;
  int designator = 0;  // 1 AM, 2 PM
  for (const auto& token : tokenize(text)) {
    if (token.number) {
      if (token.text.size() > 2) return std::nullopt;
      // tokenize has dropped the separators, so the gap is read from the original text. A
      // designator between two numbers is refused here as well, because its letters lie in the
      // gap.
      if (!numbers.empty()) {
        // Only ":" or "." (with blanks around) may stand between the numbers of a time.
        std::u16string_view between = text.substr(numbers.back().end, token.begin - numbers.back().end);
        int marks = 0;
        for (char16_t c : between) {
          if (c == u':' || c == u'.') {
            ++marks;
          } else if (c != u' ') {
            return std::nullopt;
          }
        }
        // Exactly one mark is needed: "9 30" has none and "9::30" has two.
        if (marks != 1) return std::nullopt;
      }
      numbers.push_back(token);
      continue;
    }
    int found = 0;
    // The English forms work in every locale. A locale with an empty designator matches nothing
    // through it.
    if (sameFolded(token.text, locale.amDesignator) || sameFolded(token.text, u"AM") || sameFolded(token.text, u"A"))
      found = 1;
    else if (sameFolded(token.text, locale.pmDesignator) || sameFolded(token.text, u"PM") ||
             sameFolded(token.text, u"P"))
      found = 2;
    if (found == 0 || designator != 0) return std::nullopt;
    designator = found;
  }
  // A bare number is not taken as a time: "9" is refused, "9 PM" is read.
  if (numbers.empty() || numbers.size() > 3 || (numbers.size() == 1 && designator == 0)) return std::nullopt;
  // Minutes and seconds that were not typed stay zero.
  int values[3] = {0, 0, 0};
  for (size_t i = 0; i < numbers.size(); ++i)
    for (char16_t c : numbers[i].text) values[i] = values[i] * 10 + (c - u'0');
  ParsedTime time{values[0], values[1], values[2]};
  if (designator != 0) {
    // With a designator the hour is on the twelve-hour clock, so "0 AM" and "13 PM" are refused.
    if (time.hour < 1 || time.hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives 12
    // and 9 PM gives 21.
    time.hour = time.hour % 12 + (designator == 2 ? 12 : 0);
  }
  if (time.hour > 23 || time.minute > 59 || time.second > 59) return std::nullopt;
  return time;
}

}  // namespace fintrel
