/*
 * Holds the table of built-in currencies as text rows and loads it into a new project. Each row is
 * parsed into a currency record, collected in a local list, and then written through the manager
 * inside one SQL transaction while the caller's full list is refilled. The old list entries are
 * set aside until the commit, so that a failure can put them back. Last, one currency is chosen as
 * the project's base: it is marked in the full list, and a separate copy is added to the project's
 * own currencies.
 */
#include "core/database/BuiltInCurrencies.h"

#include <algorithm>
#include <array>

#include "core/model/CProject.h"
#include "core/platform/NumberText.h"
#include "core/database/CManager.h"
#include "core/sqlite/SqlTransaction.h"
#include "core/database/TransactionWriteSupport.h"

namespace fintrel {

namespace {

// clang-format off
constexpr std::array<std::u16string_view, 187> kRows = {
    u"Afghan afghani|AFN|\u060B|155|",
    u"Albanian lek|ALL|L|1|",
    u"Algerian dinar|DZD|\u062F.\u062C|2|",
    u"Aluminium Ounces|XAL|XAL|3|",
    u"Angolan kwanza|AOA|Kz|157|",
    u"Argentine peso|ARS|$|4|",
    u"Armenian dram|AMD|\u058F|156|",
    u"Aruban florin|AWG|\u0192|5|",
    u"Australian dollar|AUD|$|6|",
    u"Azerbaijani manat|AZN|\u20BC|158|",
    u"Bahamian dollar|BSD|$|7|",
    u"Bahraini dinar|BHD|.\u062F.\u0628|8|",
    u"Bangladeshi taka|BDT|\u09F3|9|",
    u"Barbadian dollar|BBD|$|10|",
    u"Belarusian ruble|BYR|BYR|11|",
    u"Belarusian ruble|BYN|Br|161|",
    u"Belize dollar|BZD|$|12|",
    u"Bermudian dollar|BMD|$|13|",
    u"Bhutanese ngultrum|BTN|Nu.|14|",
    u"Bitcoin|BTC|\u20BF|160|",
    u"Bolivian boliviano|BOB|Bs.|15|",
    u"Bosnia and Herzegovina convertible mark|BAM|KM|159|",
    u"Botswana pula|BWP|P|16|",
    u"Brazilian real|BRL|R$|17|",
    u"British pound|GBP|\u00A3|18|",
    u"Brunei dollar|BND|$|19|",
    u"Bulgarian lev|BGN|\u043B\u0432|20|",
    u"Burmese kyat|MMK|K|94|",
    u"Burundian franc|BIF|Fr|21|",
    u"CFP franc|XPF|\u20A3|106|",
    u"Cambodian riel|KHR|\u17DB|22|",
    u"Canadian dollar|CAD|$|23|",
    u"Namibian dollar|NAD|$|95|",
    u"Cape Verdean escudo|CVE|$|24|",
    u"Cayman Islands dollar|KYD|$|25|",
    u"Central African CFA franc|XAF|Fr|27|",
    u"Chilean Unit of Account (UF)|CLF|UF|163|",
    u"Chilean peso|CLP|$|28|",
    u"Chinese Yuan Renminbi|CNH|\u200E\u5143|164|",
    u"Chinese yuan|CNY|\u00A5|29|",
    u"Colombian peso|COP|$|30|",
    u"Comorian franc|KMF|Fr|31|",
    u"Congolese franc|CDF|Fr|162|",
    u"Copper Ounces|XCP|XCP|32|",
    u"Costa Rican col\u00F3n|CRC|\u20A1|33|",
    u"Croatian kuna|HRK|kn|34|",
    u"Cuban convertible peso|CUC|$|165|",
    u"Cuban peso|CUP|$|35|",
    u"Cyprus Pound|CYP|CYPC\u00A3|36|",
    u"Czech koruna|CZK|K\u010D|37|",
    u"Danish krone|DKK|kr|38|",
    u"Djiboutian franc|DJF|Fr|39|",
    u"Dominican peso|DOP|$|40|",
    u"East Caribbean dollar|XCD|$|41|",
    u"Ecuadorian sucre|ECS|S/.|42|",
    u"Egyptian pound|EGP|\u00A3|43|",
    u"El Salvador colon|SVC|\u20A1|44|",
    u"Eritrean nakfa|ERN|Nfk|45|",
    u"Estonian Kroon|EEK|kr |46|",
    u"Ethiopian birr|ETB|Br|47|",
    u"Euro|EUR|\u20AC|48|",
    u"Falkland Islands pound|FKP|\u00A3|166|",
    u"Fijian dollar|FJD|$|50|",
    u"Gambian dalasi|GMD|D|51|",
    u"Georgian lari|GEL|\u20BE|167|",
    u"Ghanaian cedi|GHS|\u20B5|169|",
    u"Ghanian Cedi|GHC|\u20B5|52|",
    u"Gibraltar pound|GIP|\u00A3|53|",
    u"Gold Ounces|XAU|XAU|54|",
    u"Guatemalan quetzal|GTQ|Q|55|",
    u"Guernsey pound|GGP|\u00A3|168|",
    u"Guinean franc|GNF|Fr|56|",
    u"Guyanese dollar|GYD|$|57|",
    u"Haitian gourde|HTG|G|58|",
    u"Honduran lempira|HNL|L|59|",
    u"Hong Kong dollar|HKD|$|60|",
    u"Hungarian forint|HUF|Ft|61|",
    u"Icelandic kr\u00F3na|ISK|kr|62|",
    u"Indian rupee|INR|\u20B9|63|",
    u"Indonesian rupiah|IDR|Rp|64|",
    u"Iranian rial|IRR|\uFDFC|65|",
    u"Iraqi dinar|IQD|\u0639.\u062F|66|",
    u"Israeli new shekel|ILS|\u20AA|67|",
    u"Jamaican dollar|JMD|$|68|",
    u"Japanese yen|JPY|\u00A5|69|",
    u"Jersey pound|JEP|\u00A3|171|",
    u"Jordanian dinar|JOD|\u062F.\u0627|70|",
    u"Kazakhstani tenge|KZT|\u20B8|71|",
    u"Kenyan shilling|KES|Sh|72|",
    u"Kuwaiti dinar|KWD|\u062F.\u0643|74|",
    u"Kyrgyzstani som|KGS|\u0441|172|",
    u"Lao kip|LAK|\u20AD|75|",
    u"Latvian lats|LVL|Ls|76|",
    u"Lebanese pound|LBP|\u0644.\u0644|77|",
    u"Lesotho loti|LSL|L|78|",
    u"Liberian dollar|LRD|$|79|",
    u"Libyan dinar|LYD|\u0644.\u062F|80|",
    u"Lithuanian litas|LTL|Lt|81|",
    u"Macanese pataca|MOP|P|82|",
    u"Macedonian denar|MKD|\u0434\u0435\u043D|83|",
    u"Malagasy ariary|MGA|Ar|154|",
    u"Malawian kwacha|MWK|MK|84|",
    u"Malaysian ringgit|MYR|RM|49|",
    u"Maldivian rufiyaa|MVR|.\u0783|86|",
    u"Maltese lira|MTL|\u20A4|87|",
    u"Manx pound|IMP|\u00A3|170|",
    u"Mauritanian ouguiya|MRO|UM|88|",
    u"Mauritanian ouguiya (2018)|MRU|UM|174|",
    u"Mauritian rupee\t|MUR|\u20A8|89|",
    u"Mexican peso|MXN|$|90|",
    u"Moldovan leu|MDL|L|91|",
    u"Mongolian t\u00F6gr\u00F6g|MNT|\u20AE|92|",
    u"Moroccan dirham|MAD|\u062F.\u0645.|93|",
    u"Mozambican metical|MZN|MT|175|",
    u"Nepalese rupee|NPR|\u20A8|96|",
    u"Netherlands Antillean guilder|ANG|\u0192|97|",
    u"New Taiwan dollar|TWD|$|138|",
    u"New Zealand dollar|NZD|$|99|",
    u"New Zimbabwe dollar|ZWN|$|100|",
    u"Nicaraguan c\u00F3rdoba|NIO|C$|101|",
    u"Nigerian naira|NGN|\u20A6|102|",
    u"North Korean won|KPW|\u20A9|173|",
    u"Norwegian krone|NOK|kr|104|",
    u"Omani rial|OMR|\u0631.\u0639.|105|",
    u"Pakistani rupee|PKR|\u20A8|107|",
    u"Palladium Ounces|XPD|XPD|108|",
    u"Panamanian balboa|PAB|B/.|109|",
    u"Papua New Guinean kina|PGK|K|110|",
    u"Paraguayan guaran\u00ED|PYG|\u20B2|111|",
    u"Peruvian sol|PEN|S/.|112|",
    u"Philippine peso|PHP|\u20B1|113|",
    u"Platinum Ounces|XPT|XPT|114|",
    u"Polish z\u0142oty|PLN|z\u0142|115|",
    u"Qatari riyal|QAR|\u0631.\u0642|116|",
    u"Romanian leu|RON|lei|117|",
    u"Russian ruble|RUB|\u20BD|118|",
    u"Rwandan franc|RWF|Fr|119|",
    u"Saint Helena pound|SHP|\u00A3|132|",
    u"Samoan tala|WST|T|120|",
    u"Sao Tome and Principe dobra|STD|Db|121|",
    u"Saudi riyal|SAR|\u0631.\u0633|122|",
    u"Serbian dinar|RSD|\u0434\u0438\u043D.|103|",
    u"Seychellois rupee|SCR|\u20A8|123|",
    u"Sierra Leonean leone\t|SLL|Le|124|",
    u"Silver, Ounce|XAG|XAG|184|",
    u"Singapore dollar|SGD|$|125|",
    u"Slovak Koruna|SKK|Sk|126|",
    u"Slovenian Tolar|SIT|SIT|127|",
    u"Solomon Islands dollar|SBD|$|128|",
    u"Somali shilling|SOS|Sh|129|",
    u"South African rand|ZAR|R|130|",
    u"South Korean won|KRW|\u20A9|73|",
    u"South Sudanese pound|SSP|\u00A3|178|",
    u"Special drawing rights|XDR|SDR|185|",
    u"Sri Lankan rupee|LKR|Rs|131|",
    u"Sudanese dinar|SDD|SDD|133|",
    u"Sudanese pound|SDG|\u062C.\u0633.|176|",
    u"Surinamese dollar|SRD|$|177|",
    u"Swazi lilangeni|SZL|L|134|",
    u"Swedish krona|SEK|kr|135|",
    u"Swiss franc|CHF|Fr|136|",
    u"Syrian pound|SYP|\u00A3|137|",
    u"S\u00E3o Tom\u00E9 and Pr\u00EDncipe dobra|STN|Db|179|",
    u"Tajikistani somoni|TJS|\u0405\u041C|180|",
    u"Tanzanian shilling|TZS|Sh|139|",
    u"Thai baht|THB|\u0E3F|140|",
    u"Tongan pa\u02BBanga|TOP|T$|141|",
    u"Trinidad and Tobago dollar|TTD|$|142|",
    u"Tunisian dinar|TND|\u062F.\u062A|143|",
    u"Turkish lira|TRY|\u20BA|98|",
    u"Turkmenistan manat|TMT|m|181|",
    u"Ugandan shilling|UGX|Sh|146|",
    u"Ukrainian hryvnia|UAH|\u20B4|147|",
    u"United Arab Emirates dirham|AED|\u062F.\u0625|145|",
    u"United States dollar|USD|$|144|",
    u"Uruguayan peso|UYU|$|148|",
    u"Uzbekistani som|UZS|so\u02BBm|182|",
    u"Vanuatu vatu|VUV|Vt|149|",
    u"Venezuelan bol\u00EDvar|VEB|Bs|150|",
    u"Venezuelan bol\u00EDvar fuerte|VEF|Bs.F.|183|",
    u"Venezuelan bol\u00EDvar soberano|VES|Bs.S.|85|",
    u"Vietnamese \u0111\u1ED3ng|VND|\u20AB|151|",
    u"West African CFA franc|XOF|Fr|26|",
    u"Yemeni rial|YER|\uFDFC|152|",
    u"Zambian kwacha|ZMK|ZK|153|",
    u"Zambian kwacha|ZMW|ZK|186|",
    u"Zimbabwean Dollar|ZWL|$|187|",
};
// clang-format on

}  // namespace

// The span and the text it refers to are static constants, so callers may keep them for as long as
// the program runs.
std::span<const std::u16string_view> builtInCurrencyRows() { return kRows; }

std::optional<CCurrencyInfo> parseCurrencyRow(std::u16string_view row) {
  // The empty test has to come first, because front() on an empty view is undefined.
  if (row.empty() || row.front() == u'#') return std::nullopt;
  std::u16string_view fields[4];
  int count = 0;
  std::size_t pos = 0;
  while (pos < row.size()) {
    // When no bar is left, find returns npos and min turns it into the row's length, so a last
    // field without a closing bar is still read.
    const std::size_t end = std::min(row.find(u'|', pos), row.size());
    // Two bars in a row give end == pos, and the empty piece is skipped without raising count. A
    // row with an empty symbol therefore ends up with three fields and is refused below, not
    // stored with a blank.
    if (end > pos) {
      // Checked before the write, since fields has room for four. A fifth non-empty piece refuses
      // the whole row; it is not silently dropped.
      if (count == 4) return std::nullopt;
      fields[count++] = row.substr(pos, end - pos);
    }
    // Steps over the bar. After a last field without one, pos ends one past the row's length,
    // which also stops the loop.
    pos = end + 1;
  }
  if (count != 4) return std::nullopt;
  const std::optional<long long> id = parseInteger(fields[3]);
  // The range is tested on the long long value, so the later cast to int32_t cannot change it.
  // Zero, negative ids and anything above 2147483647 refuse the row.
  if (!id || *id < 1 || *id > 0x7FFFFFFF) return std::nullopt;
  CCurrencyInfo currency;
  // The fields are views into the caller's row; copying them into strings lets the record outlive
  // that text.
  currency.name = std::u16string(fields[0]);
  currency.codeStr = std::u16string(fields[1]);
  currency.symbol = std::u16string(fields[2]);
  currency.code = static_cast<int32_t>(*id);
  return currency;
}

// Works in three stages: parse and choose without touching the caller's data, replace the full
// list and the table together, then set the project's base. The order matters, because the choice
// points into rows and the old entries must survive until the commit.
void fillCurrencyList(CManager& manager, std::list<CCurrencyInfo>& fullList, CProject& project,
                      std::u16string_view currencyCode) {
  // Has to be a container whose elements stay put: chosen and pivot point at entries while more
  // are appended. A std::list keeps those addresses valid, whereas a growing vector would move
  // them.
  std::list<CCurrencyInfo> rows;
  const CCurrencyInfo* chosen = nullptr;
  const CCurrencyInfo* pivot = nullptr;
  for (std::u16string_view text : builtInCurrencyRows()) {
    std::optional<CCurrencyInfo> currency = parseCurrencyRow(text);
    // A row that does not parse is left out and does not stop the fill.
    if (!currency) continue;
    rows.push_back(std::move(*currency));
    // The null tests make the first match win. The address is taken from rows.back(), after the
    // move into the list, because the parsed optional ends with this pass of the loop.
    if (chosen == nullptr && rows.back().codeStr == currencyCode) chosen = &rows.back();
    if (pivot == nullptr && rows.back().code == CProject::pivotCurrencyId) pivot = &rows.back();
  }
  // A locale currency that the list lacks would leave the plan without any currency.
  if (chosen == nullptr) chosen = pivot;

  // The old entries are kept aside, not destroyed, until the new rows are stored.
  std::list<CCurrencyInfo> previous;
  // Declared after previous and before the transaction. Locals are destroyed in reverse order, so
  // previous still exists for as long as rollback, whose handler refers to it, does.
  WriteRollback rollback;
  // Drops whatever part of the new rows was already added, then swaps the old entries back.
  // Swapping lists moves no elements, so pointers to the old entries, such as
  // project.baseCurrency, are valid again afterwards.
  rollback.onFailure([&fullList, &previous]() {
    fullList.clear();
    fullList.swap(previous);
  });
  // Leaves fullList empty for the inserts below and keeps the old entries at their addresses in
  // previous.
  previous.swap(fullList);
  SqlTransaction transaction(manager.database);
  for (const CCurrencyInfo& currency : rows) manager.insertCurrency(currency, fullList, true);
  // The commit comes before done(): if it throws, the handler is still armed and the old list
  // returns. After done() the new list stands.
  transaction.commit();
  rollback.done();
  // The old entries are destroyed on return, so a base pointing at one of them would dangle. The
  // comparison is by address; a base that lives elsewhere, for example in the project's own
  // currencies, is left alone here.
  for (const CCurrencyInfo& old : previous)
    if (&old == project.baseCurrency) project.baseCurrency = nullptr;

  // Reached with null only when neither the wanted code nor the pivot id was among the parsed
  // rows. The full list is then stored, but the project gets no new currency and no base.
  if (chosen == nullptr) return;
  // The full list's entry carries the marks as well, as a reopened project would have them.
  if (CCurrencyInfo* entry = manager.findCurrencyByCodeStr(chosen->codeStr, fullList)) {
    // These marks are set after the inserts and only in memory; no statement here writes them to
    // the database.
    entry->inProject = true;
    entry->isBase = true;
  }
  // A copy, because chosen points into rows, which is destroyed on return. The project's entry is
  // thus a separate object from the one in the full list, and later changes to one do not reach
  // the other.
  CCurrencyInfo own = *chosen;
  own.inProject = true;
  own.isBase = true;
  project.currencies.push_back(std::move(own));
  // The address is taken after the push, from the stored element, since own is only a local. The
  // pointer holds as long as that element stays in place in the project's currencies.
  project.baseCurrency = &project.currencies.back();
}

}  // namespace fintrel
