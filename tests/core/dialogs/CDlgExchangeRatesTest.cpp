// The currency list without its window: the rows and the rate fields, Save with its rate rules,
// adding and removing currencies, undo and redo, the registry mark on closing, and the rate
// download against a server on 127.0.0.1 (never the network): the requests, the replies that
// store a rate and those that do not, time-outs, Cancel, certificates, and the progress.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../app/DocumentTestSupport.h"
#include "LoopbackHttpServer.h"
#include "ScriptedWaitDialog.h"
#include "core/app/DialogSetup.h"
#include "core/dialogs/CDlgExchangeRates.h"
#include "core/dialogs/HttpRateFetcher.h"
#include "core/model/CAccount.h"
#include "core/model/CUtilFuncs.h"
#include "core/platform/RegistryStore.h"
#include "core/services/CLanguage.h"
#include "core/services/CRegEdit.h"
#include "core/services/ProgramMessages.h"
#include "core/services/TextFormat.h"

namespace fintrel::test {
namespace {

using namespace std::chrono_literals;
using Answer = LoopbackHttpServer::Answer;

// Currency ids as the rate table takes them in readRate and writeRate; getBaseCurrencyId answers
// with the same numbers. A cell holds the units of that currency for one dollar, so the dollar's
// own cell stands at 1.
constexpr int kGbp = 18;
constexpr int kEur = 48;
constexpr int kIdr = 64;
constexpr int kJpy = 69;
constexpr int kChf = 136;
constexpr int kUsd = 144;

// The fixture owns what an opened dialog points to: the document, the fetcher and the scripted
// wait dialog. Dialogs are locals of the test bodies, so they are gone before these members are
// destroyed.
class CDlgExchangeRatesTest : public ::testing::Test {
 protected:
  // The address given to the settings ends in /svc, so a request path begins with that prefix
  // before /v1/rate. The shortened time-outs let a request that gets no reply end within five
  // seconds.
  void SetUp() override {
    document = env.makeDocument();
    document->OnNewDocument();  // March to December 2024 in US dollars, today 15 March
    document->waitForSaves();
    env.settings.rateServiceAddress = utf8ToUtf16(server.url("/svc"));
    fetcher.connectTimeout = 2000ms;
    fetcher.totalTimeout = 5000ms;
  }
  // Saves still running would work on a document that is about to be destroyed together with the
  // fixture, so they are waited for first.
  void TearDown() override { document->waitForSaves(); }

  // The plan's currencies in this order, the first one the base.
  void planCurrencies(const std::vector<std::u16string>& codes) {
    // Expects at least one code, as front() is read unchecked. The new base is added and made the
    // base before the others go, because the base currency cannot be turned off. From a dollar
    // plan, GBP, USD, JPY means: add the pound, make it the base, remove the dollar, then add
    // dollar and yen again, which gives the plan exactly that order. The undo and redo texts are
    // dropped.
    CManager& manager = document->manager;
    CProject& project = *document->project;
    std::list<CCurrencyInfo>& all = env.settings.currencyList;
    std::u16string undo, redo;
    manager.addProjectCurrency(codes.front(), all, project, undo, redo);
    manager.setBaseCurrency(codes.front(), all, project, undo, redo);
    // The codes are copied out first, since removing a currency changes the very list this loop
    // walks over.
    std::vector<std::u16string> others;
    for (const CCurrencyInfo& currency : project.currencies)
      if (currency.codeStr != codes.front()) others.push_back(currency.codeStr);
    for (const std::u16string& code : others)
      manager.removeProjectCurrency(code, all, project, undo, redo, document->accounts, *document->months, nullptr);
    for (std::size_t i = 1; i < codes.size(); ++i) manager.addProjectCurrency(codes[i], all, project, undo, redo);
  }

  // Builds the dialog in the order the program needs: the document's members, then the fetcher and
  // wait dialog of the test, then OnInitDialog, which fills the list. A second call gives a fresh
  // dialog on the same document, with its own changed mark and undo list.
  std::unique_ptr<CDlgExchangeRates> open(bool automatic = false) {
    auto dialog = std::make_unique<CDlgExchangeRates>(&::languageObject(), document->utilFuncs, env.ui);
    setUpDialog(*dialog, document->dialogMembers(), automatic);
    dialog->fetcher = &fetcher;
    dialog->waitDialog = &wait;
    dialog->OnInitDialog();
    return dialog;
  }
  // A missing code is recorded as a failure, but the test runs on with -1, the value that also
  // stands for no selection.
  int rowOf(const CDlgExchangeRates& dialog, std::u16string_view code) {
    for (std::size_t i = 0; i < dialog.rows.size(); ++i)
      if (dialog.rows[i].code == code) return static_cast<int>(i);
    ADD_FAILURE() << "no row " << utf16ToUtf8(code);
    return -1;
  }
  void select(CDlgExchangeRates& dialog, std::u16string_view code) { dialog.onListSelChanged(rowOf(dialog, code)); }
  // The default day is 15 March 2024, the fixture's today and the day a new dialog shows. Mind the
  // order of the arguments: reading takes year, month, day, while writeRate and writeRateForward
  // take the rate, then day, month, year.
  float rate(int currency, int month = 3, int day = 15) {
    return document->rateManager.readRate(2024, month, day, currency);
  }
  // Cuts the three-letter code out of a path such as /svc/v1/rate/GBP/20240315. A path with
  // another beginning is kept whole, so an unexpected request shows up in the comparison instead
  // of being lost.
  std::vector<std::string> requestedCodes() {
    std::vector<std::string> codes;
    for (const LoopbackHttpServer::Request& request : server.requests()) {
      const std::string prefix = "/svc/v1/rate/";
      codes.push_back(request.path.rfind(prefix, 0) == 0 ? request.path.substr(prefix.size(), 3) : request.path);
    }
    return codes;
  }
  // The day is part of the path: a reply scripted here belongs to 15 March 2024 and not to another
  // day picked in the dialog.
  void answer(const std::string& code, LoopbackHttpServer::Answer reply) {
    server.answer("/svc/v1/rate/" + code + "/20240315", std::move(reply));
  }
  // The list grows over the whole test, so a test that looks at several steps clears
  // env.ui.messages between them.
  std::vector<std::string> messageTexts() {
    std::vector<std::string> texts;
    for (const ScriptedUi::Message& message : env.ui.messages) texts.push_back(utf8(message.text));
    return texts;
  }
  // Builds the expected text from the language's own message, so the tests depend on which
  // currencies are named and not on the wording.
  std::string missingMessage(const std::u16string& names) {
    return utf8(formatText(languageObject().currentMessage(ProgramMessage::RatesNotReceived), names));
  }

  // A proxy configured in the environment must not take the loopback requests elsewhere.
  ScopedEnvironmentVariable noProxy_{"no_proxy", std::string("*")};
  // Programs differ in which spelling they read, so both are set. They stand before the server and
  // the fetcher and are therefore in force before either exists.
  ScopedEnvironmentVariable noProxyUpper_{"NO_PROXY", std::string("*")};
  // The order of these members matters: the document is made from env, and as members are
  // destroyed in reverse order it goes before env does.
  DocumentEnvironment env;
  std::unique_ptr<CFintrelDoc> document;
  LoopbackHttpServer server;
  HttpRateFetcher fetcher;
  ScriptedWaitDialog wait;
};

TEST_F(CDlgExchangeRatesTest, TheRequestCarriesPathEncodedClientIdAndKey) {
  planCurrencies({u"USD", u"GBP"});
  // A blank and an ampersand are the telling characters: sent as they are, the ampersand would end
  // the id and start another query parameter. Encoded they become %20 and %26.
  env.settings.rateClientId = u"a b&c";
  answer("GBP", Answer::reply(200, "1.5|"));
  auto dialog = open();
  dialog->onDateChanged(2024, 3, 15);
  select(*dialog, u"GBP");
  dialog->downloadSelected();
  const std::vector<LoopbackHttpServer::Request> requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].path, "/svc/v1/rate/GBP/20240315");
  EXPECT_EQ(requests[0].query, "id=a%20b%26c");
  EXPECT_EQ(requests[0].userAgent, utf8(env.settings.rateApplicationKey));
  // Exact comparison of floats is fine here, because 1.5 has an exact binary form; the rates in
  // the table of the next test are chosen the same way.
  EXPECT_EQ(rate(kGbp), 1.5f);
  EXPECT_TRUE(dialog->changed) << "a download that stored a rate is a change";
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(CDlgExchangeRatesTest, OnlyAReplyWithAPositiveFiniteRateStoresItAndCarriesItForward) {
  planCurrencies({u"USD", u"GBP"});
  // The target of the redirect case below. It holds a good rate, so following the redirect would
  // both store 1.5 and count as a second request.
  server.answer("/good", Answer::reply(200, "1.5|"));
  struct Case {
    const char* name;
    LoopbackHttpServer::Answer reply;
    float stored;  // 0: nothing
  };
  // A rate counts when the status is 200, the body arrives whole, and a plain decimal number above
  // zero stands before a bar. 1e39 is a valid double but lies beyond the largest float, about
  // 3.4e38, and would turn into infinity. 0x1p3 is what the C library's strtod reads as 8, yet it
  // is refused. The last case has a complete rate and bar, but the connection closes before the
  // body is finished.
  const Case cases[] = {
      {"rate and more", Answer::reply(200, "1.2500|z"), 1.25f},
      {"blanks and sign", Answer::reply(200, "  +0.75|"), 0.75f},
      {"integer", Answer::reply(200, "7|"), 7.0f},
      {"beyond single precision", Answer::reply(200, "1e39|"), 0},
      {"inf", Answer::reply(200, "inf|"), 0},
      {"nan", Answer::reply(200, "nan|"), 0},
      {"hexadecimal", Answer::reply(200, "0x1p3|"), 0},
      {"zero", Answer::reply(200, "0|"), 0},
      {"negative", Answer::reply(200, "-2|"), 0},
      {"no bar", Answer::reply(200, "12"), 0},
      {"empty", Answer::reply(200, ""), 0},
      {"error status", Answer::reply(500, "1.5|"), 0},
      {"not found", Answer::reply(404, "1.5|"), 0},
      {"redirect", Answer::redirect("/good"), 0},
      {"closed mid-body", Answer::cutOff("1.75|and some more text"), 0},
  };
  CRateManager& table = document->rateManager;
  // The stop for the carrying forward: the days from 15 to 31 March share one value, and 1 April
  // holds another. A new case must not store 2, or March and April would hold the same value and
  // the next reset would run on into April.
  table.writeRate(2.0f, 1, 4, 2024, kGbp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts 15 to 31 March back to 1, whatever the case before stored; the check on the 31st makes
    // sure the reset reached the end of the month.
    table.writeRateForward(1.0f, 15, 3, 2024, kGbp);
    ASSERT_EQ(rate(kGbp, 3, 31), 1.0f);
    env.ui.messages.clear();
    // The server keeps its requests over all cases, so one case is measured by the difference.
    const std::size_t before = server.requests().size();
    answer("GBP", c.reply);
    // A new dialog for each case, because the changed mark of the last one would still be set
    // after a stored rate.
    auto dialog = open();
    select(*dialog, u"GBP");
    dialog->downloadSelected();
    EXPECT_EQ(server.requests().size(), before + 1) << "one request, no redirect followed";
    if (c.stored != 0) {
      EXPECT_EQ(rate(kGbp), c.stored);
      EXPECT_EQ(rate(kGbp, 3, 31), c.stored) << "carried over the days that held the old value";
      EXPECT_EQ(rate(kGbp, 4, 1), 2.0f) << "up to the first day that held another";
      EXPECT_TRUE(env.ui.messages.empty());
      // The fields show the new rate from the table: one pound for 1/x dollars.
      EXPECT_EQ(utf8(dialog->rateText), utf8(document->utilFuncs->numberText(c.stored, 6)));
    } else {
      EXPECT_EQ(rate(kGbp), 1.0f);
      EXPECT_EQ(messageTexts(), std::vector<std::string>{missingMessage(u"British pound")});
    }
    // The changed mark follows what was stored, not the attempt: a failed download leaves it
    // unset.
    EXPECT_EQ(dialog->changed, c.stored != 0);
  }
}

TEST_F(CDlgExchangeRatesTest, AServerThatNeverAnswersStoresNothingAndCancelEndsTheRequestAtOnce) {
  planCurrencies({u"USD", u"GBP"});
  answer("GBP", Answer::silent());
  // The server takes the request and stays silent, so the total limit of 800 ms is what ends this
  // first download.
  fetcher.connectTimeout = 300ms;
  fetcher.totalTimeout = 800ms;
  auto dialog = open();
  select(*dialog, u"GBP");
  dialog->downloadSelected();
  EXPECT_EQ(rate(kGbp), 1.0f);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{missingMessage(u"British pound")});

  // The client's own time-outs are far longer: only the cancel flag can end the request.
  fetcher.connectTimeout.reset();
  fetcher.totalTimeout.reset();
  env.ui.messages.clear();
  // Connections are counted over the whole test: the first one belongs to the download that timed
  // out, so the second shows that the new request has reached the server. The wait lasts at most
  // 300 times 10 ms, three seconds. Until then the answer is false and Cancel is not pressed, as
  // it would otherwise come before there is a request to end.
  wait.cancelWhen = [this](const CDlgWaitEvent&) {
    for (int i = 0; i < 300 && server.connections() < 2; ++i) std::this_thread::sleep_for(10ms);
    return server.connections() >= 2;
  };
  dialog->downloadSelected();
  // Measured from the press of Cancel to the end of the wait dialog, so the time spent waiting for
  // the connection does not count.
  EXPECT_LT(wait.endedAt - wait.cancelledAt, 1s);
  EXPECT_EQ(rate(kGbp), 1.0f);
  EXPECT_TRUE(env.ui.messages.empty()) << "a currency skipped by Cancel is not named";
}

TEST_F(CDlgExchangeRatesTest, UpdateSelectedRequestsInOrderShowsProgressAndNamesWhatFailed) {
  planCurrencies({u"GBP", u"USD", u"JPY", u"CHF"});
  // The cells are units for one dollar, so the service is asked for the base currency as well, and
  // the dollar's reply of 1 fits its own cell.
  answer("GBP", Answer::reply(200, "0.8|"));
  answer("USD", Answer::reply(200, "1|"));
  answer("JPY", Answer::reply(500, "150|"));
  answer("CHF", Answer::reply(200, "0.9|"));
  // The yen's rate comes from the table a new document starts with. It is read beforehand, so the
  // test does not rely on a particular number.
  const float yenBefore = rate(kJpy);
  auto dialog = open();
  dialog->updateSelected();
  // The base first, then every currency of the plan.
  EXPECT_EQ(requestedCodes(), (std::vector<std::string>{"GBP", "GBP", "USD", "JPY", "CHF"}));
  // One wait dialog covers the whole run. Its range is the four currencies of the plan; the extra
  // request for the base at the start has a text of its own but does not move the bar. Hence five
  // texts, and positions from 0 to 4.
  EXPECT_EQ(wait.runs, 1);
  EXPECT_EQ(wait.ranges(), std::vector<int>{4});
  EXPECT_EQ(wait.positions(), (std::vector<int>{0, 1, 2, 3, 4}));
  const std::u16string downloading = languageObject().currentTexts(117) + u": ";
  EXPECT_EQ(wait.texts(), (std::vector<std::u16string>{downloading + u"British pound", downloading + u"British pound",
                                                       downloading + u"United States dollar",
                                                       downloading + u"Japanese yen", downloading + u"Swiss franc"}));
  EXPECT_EQ(rate(kGbp), 0.8f);
  EXPECT_EQ(rate(kUsd), 1.0f);
  // With 0.8 pounds and 0.9 francs for a dollar, one franc is worth 0.8 / 0.9 = 0.888889 pounds,
  // which the row must show after the run without another refill by the test.
  EXPECT_EQ(rate(kChf), 0.9f);
  EXPECT_EQ(rate(kJpy), yenBefore);
  // One message at the end names the failed currency; the failure of the yen did not keep the
  // franc after it from being fetched.
  EXPECT_EQ(messageTexts(), std::vector<std::string>{missingMessage(u"Japanese yen")});
  EXPECT_TRUE(dialog->changed);
  // The list shows the new rates: one franc in pounds.
  EXPECT_EQ(utf8(dialog->rows[rowOf(*dialog, u"CHF")].rate), utf8(document->utilFuncs->numberText(0.8 / 0.9, 6)));
}

TEST_F(CDlgExchangeRatesTest, CancelDuringUpdateKeepsWhatCameBeforeAndNamesNothing) {
  planCurrencies({u"GBP", u"USD", u"JPY", u"CHF"});
  answer("GBP", Answer::reply(200, "0.8|"));
  answer("USD", Answer::reply(200, "1|"));
  answer("JPY", Answer::delayed("150|", 20000ms));  // still running when Cancel comes
  answer("CHF", Answer::reply(200, "0.9|"));
  // Both values are read before the run, because a currency cut short and one not reached must
  // keep exactly what they had.
  const float yenBefore = rate(kJpy);
  const float francBefore = rate(kChf);
  // Cancel once two currencies are done and the third is being fetched.
  wait.cancelWhen = [this](const CDlgWaitEvent& event) {
    // Position 2 means that pound and dollar are done. Other events are answered at once, so they
    // do not hold up the run. Then the fourth request is awaited: pound as base, pound, dollar,
    // yen. Without that wait Cancel could come before the yen was asked for, and the list of
    // requests would differ from run to run.
    if (event.kind != CDlgWaitEvent::Kind::Position || event.value != 2) return false;
    for (int i = 0; i < 300 && server.requests().size() < 4; ++i) std::this_thread::sleep_for(10ms);
    return true;
  };
  auto dialog = open();
  dialog->updateSelected();
  // The yen's reply is 20 seconds away and the fixture's time-out 5 seconds, so an end within one
  // second can come from Cancel alone.
  EXPECT_LT(wait.endedAt - wait.cancelledAt, 1s);
  // The franc was not asked for: Cancel ends the loop over the currencies and not just the running
  // request.
  EXPECT_EQ(requestedCodes(), (std::vector<std::string>{"GBP", "GBP", "USD", "JPY"}));
  EXPECT_EQ(rate(kGbp), 0.8f);
  EXPECT_EQ(rate(kUsd), 1.0f);
  EXPECT_EQ(rate(kJpy), yenBefore);
  EXPECT_EQ(rate(kChf), francBefore);
  EXPECT_TRUE(env.ui.messages.empty());
}

TEST_F(CDlgExchangeRatesTest, WithoutAServiceNothingIsRequestedOrStoredAndTheUserIsTold) {
  planCurrencies({u"GBP", u"USD"});
  // Good replies are ready although none may be fetched, so a request sent by mistake would store
  // 0.8 and be noticed.
  answer("GBP", Answer::reply(200, "0.8|"));
  answer("USD", Answer::reply(200, "1|"));
  const std::string told = utf8(std::u16string(languageObject().currentMessage(ProgramMessage::RateServiceNotConfigured)));
  for (const std::u16string& address : {std::u16string(), utf8ToUtf16(server.url("/svc")).replace(0, 4, u"ftp")}) {
    env.settings.rateServiceAddress = address;
    env.ui.messages.clear();
    auto dialog = open();
    select(*dialog, u"USD");
    dialog->downloadSelected();
    dialog->updateSelected();
    // One message for each of the two buttons. They are told before the wait dialog opens, which
    // is why its count of runs stays 0.
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{told, told}));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(wait.runs, 0);
    EXPECT_EQ(rate(kGbp), 1.0f);
    EXPECT_FALSE(dialog->changed);
  }
}

TEST_F(CDlgExchangeRatesTest, ATlsServerWithAnUnknownCertificateGivesNothing) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not installed";
  // The folder mirrors the request path, as openssl s_server with -WWW hands out files by the path
  // asked for, here including the query. That is why the client id set below must be x, the same
  // as in the file name.
  const std::filesystem::path folder = env.folders.root() / "tls";
  std::filesystem::create_directories(folder / "svc/v1/rate/GBP");
  // The server hands out this file for the request: a good reply, were the certificate trusted.
  std::ofstream(folder / "svc/v1/rate/GBP/20240315?id=x") << "1.5|";
  const std::string quoted = "'" + folder.string() + "'";
  ASSERT_EQ(std::system(("cd " + quoted +
                         " && openssl req -x509 -newkey rsa:2048 -nodes -keyout key.pem -out cert.pem -days 1 "
                         "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 >/dev/null 2>&1")
                            .c_str()),
            0);
  int port = 0;
  {
    LoopbackHttpServer probe;  // a port that was free a moment ago
    port = probe.port();
  }
  // The server is started in the background with its output sent to a file, so the call returns at
  // once; its process number is kept for stopping it later.
  ASSERT_EQ(std::system(("cd " + quoted + " && (openssl s_server -accept " + std::to_string(port) +
                         " -cert cert.pem -key key.pem -WWW >server.log 2>&1 & echo $! >server.pid)")
                            .c_str()),
            0);
  // Reads the file anew at each call, since the server goes on writing to it.
  const auto serverLog = [&folder] {
    std::ifstream in(folder / "server.log");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  // s_server prints ACCEPT once it listens. The wait is at most 250 times 20 ms, five seconds; a
  // download started earlier would fail for want of a server and prove nothing about the
  // certificate.
  for (int i = 0; i < 250 && serverLog().find("ACCEPT") == std::string::npos; ++i) std::this_thread::sleep_for(20ms);

  planCurrencies({u"USD", u"GBP"});
  env.settings.rateServiceAddress = u"https://127.0.0.1:" + utf8ToUtf16(std::to_string(port)) + u"/svc";
  env.settings.rateClientId = u"x";
  auto dialog = open();
  select(*dialog, u"GBP");
  dialog->downloadSelected();

  // The server is stopped before the checks, so it does not outlive a failed one. A number that
  // could not be read stays 0, and kill with 0 would signal the test's own process group, hence
  // the condition.
  std::ifstream pidFile(folder / "server.pid");
  long pid = 0;
  pidFile >> pid;
  if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGTERM);
  const std::string log = serverLog();
  EXPECT_NE(log.find("ACCEPT"), std::string::npos) << log;
  // s_server logs FILE: when it hands out a file. Its absence shows that the client broke off
  // before sending the request, and not merely that it dropped the reply.
  EXPECT_EQ(log.find("FILE:"), std::string::npos) << "the request never passed the handshake\n" << log;
  EXPECT_EQ(rate(kGbp), 1.0f);
  EXPECT_EQ(messageTexts(), std::vector<std::string>{missingMessage(u"British pound")});
}

// ---------------------------------------------------------------- the list and its fields

TEST_F(CDlgExchangeRatesTest, TheListShowsThePlansCurrenciesWithTheirRatesAndTheBaseInBold) {
  // With 0.5 euros and 0.25 pounds for a dollar, one pound is 0.5 / 0.25 = 2 euros, the figure of
  // the pound's row.
  planCurrencies({u"EUR", u"USD", u"GBP"});
  document->rateManager.writeRateForward(0.5f, 1, 3, 2024, kEur);   // two euros a dollar... 
  document->rateManager.writeRateForward(0.25f, 1, 3, 2024, kGbp);  // ...and four pounds
  auto dialog = open();
  ASSERT_EQ(dialog->rows.size(), 3u);
  const auto& rows = dialog->rows;
  const int eur = rowOf(*dialog, u"EUR");
  EXPECT_TRUE(rows[eur].base);
  EXPECT_EQ(utf8(rows[eur].rate), "1.000000");
  EXPECT_EQ(utf8(rows[eur].reverseRate), "1.000000");
  const int gbp = rowOf(*dialog, u"GBP");
  EXPECT_FALSE(rows[gbp].base);
  EXPECT_TRUE(rows[gbp].checked);
  EXPECT_EQ(utf8(rows[gbp].rate), "2.000000");  // one pound is two euros
  EXPECT_EQ(utf8(rows[gbp].reverseRate), "0.500000");
  // A new dialog has no row selected, and the buttons that act on a row stay off until one is.
  EXPECT_EQ(dialog->selectionMark, -1);
  EXPECT_FALSE(dialog->rowButtonsEnabled);

  // The list and the fields read in opposite directions: the row's rate is the worth of one pound
  // in euros, 2, while the first field tells how many pounds one euro buys, 0.5.
  select(*dialog, u"GBP");
  EXPECT_EQ(utf8(dialog->baseLineLabel), "1 EUR =");
  EXPECT_EQ(utf8(dialog->currencyLineLabel), "1 GBP =");
  EXPECT_EQ(utf8(dialog->rateText), "0.500000");
  EXPECT_EQ(utf8(dialog->reverseText), "2.000000");
  EXPECT_TRUE(dialog->rateEditsEnabled);
  select(*dialog, u"EUR");
  EXPECT_FALSE(dialog->rateEditsEnabled) << "the base has no rate against itself";
  EXPECT_EQ(dialog->baseFlag, 1);

  // All currencies: a currency without a rate cell shows "-" and cannot take a rate.
  dialog->showAll = 1;
  dialog->fillCurrencyList();
  EXPECT_GT(dialog->rows.size(), 150u);
  EXPECT_EQ(dialog->selectionMark, eur) << "the selected row number is kept";
  // Looks for the first row whose id lies above 170, the ids that have no cell in the rate table,
  // and tries that one. The row number is the distance of the element from the start of the
  // vector.
  for (const CDlgExchangeRates::Row& row : dialog->rows) {
    if (row.id <= 170) continue;
    EXPECT_EQ(utf8(row.rate), "-");
    dialog->onListSelChanged(static_cast<int>(&row - dialog->rows.data()));
    EXPECT_FALSE(dialog->rateEditsEnabled);
    break;
  }
  // A short list after a row near the end of the long one: its last row, with its details.
  dialog->onListSelChanged(static_cast<int>(dialog->rows.size()) - 2);
  dialog->showAll = 0;
  dialog->fillCurrencyList();
  // The old row number is far beyond a list of three, so the selection falls back to index 2 and
  // the fields must belong to that row.
  EXPECT_EQ(dialog->selectionMark, 2);
  EXPECT_EQ(dialog->currencyCode, dialog->rows[2].code);
}

TEST_F(CDlgExchangeRatesTest, TypedRatesReadBothNumberFormsAndTheOtherEditShowsTheReciprocal) {
  auto dialog = open();
  struct Case {
    const char16_t* decimal;
    const char16_t* grouping;
    const char16_t* text;
    double value;
  };
  // The telling cases are those where the decimal sign is a comma and the text has a point. In
  // 1.234,5 the point groups the thousands, as a comma follows; in 0.500000 it is the decimal
  // point, because the edits write this form whatever the settings are. Read as a grouping sign it
  // would give 500000. Anything unreadable gives 0, which Save takes as no rate.
  const Case cases[] = {
      {u".", u",", u"1,234.5", 1234.5},
      {u".", u",", u"0.500000", 0.5},
      {u".", u",", u" 2x", 0},  // letters refuse the whole text
      {u".", u",", u"1.2.3", 0},
      {u".", u",", u"abc", 0},
      {u".", u",", u"", 0},
      {u",", u".", u"1.234,5", 1234.5},
      {u",", u".", u"0,25", 0.25},
      {u",", u".", u"0.500000", 0.5},  // the plain form the edits write
      {u",", u".", u"12.50", 12.5},
      {u",", u"\u00a0", u"1\u00a0234,5", 1234.5},
      {u",", u"\u00a0", u"4.000000", 4},
  };
  for (const Case& c : cases) {
    env.settings.setDecimalSeparator(c.decimal);
    env.settings.setThousandSeparator(c.grouping);
    // The separators take effect for reading numbers after this call, so it follows each change of
    // them.
    env.settings.updateNumberFormats();
    EXPECT_DOUBLE_EQ(dialog->parseRateText(c.text), c.value) << utf8(c.text);
  }
  // Back to point and comma, the form the texts expected below are written in.
  env.settings.setDecimalSeparator(u".");
  env.settings.setThousandSeparator(u",");
  env.settings.updateNumberFormats();

  struct Edit {
    const char16_t* typed;
    const char* other;
  };
  for (const Edit& e : {Edit{u"4", "0.250000"}, Edit{u"2", "0.500000"}, Edit{u"0", ""}, Edit{u"-3", ""},
                        Edit{u"abc", ""}}) {
    // The text is set first and then the edit event is sent with true, meaning typed by the user.
    // 4 gives 1/4 = 0.25 in the other edit; zero, a negative number and letters have no usable
    // reciprocal and empty it. Both directions are tried with the same pairs.
    dialog->rateText = e.typed;
    dialog->onRateEdited(true);
    EXPECT_EQ(utf8(dialog->reverseText), e.other) << utf8(e.typed);
    dialog->reverseText = e.typed;
    dialog->onReciprocalEdited(true);
    EXPECT_EQ(utf8(dialog->rateText), e.other) << utf8(e.typed);
  }
  // The dialog's own write into the other edit does not echo back.
  dialog->rateText = u"8";
  dialog->reverseText = u"unchanged";
  dialog->onRateEdited(false);
  EXPECT_EQ(utf8(dialog->reverseText), "unchanged");
}

TEST_F(CDlgExchangeRatesTest, SaveStoresATypedRateAgainstTheBaseAndOnTheDollarRowForTheBase) {
  planCurrencies({u"CHF", u"USD", u"EUR"});
  document->rateManager.writeRateForward(0.8f, 1, 3, 2024, kChf);
  auto dialog = open();
  // Saving on the 20th leaves the days before it a different value, which shows that a rate counts
  // from the picked day on.
  dialog->onDateChanged(2024, 3, 20);
  // One franc buys 1.25 dollars: the franc's cell becomes 1/1.25 francs a dollar.
  select(*dialog, u"USD");
  // With 1.6 typed on the dollar row, one franc buys 1.6 dollars, so the franc's cell becomes 1 /
  // 1.6 = 0.625 from the 20th. The base's cell is the one written, as the dollar's must stay 1. No
  // edit event is sent here: Save sees the new text by itself.
  dialog->rateText = u"1.6";
  dialog->saveCurrency();
  EXPECT_FLOAT_EQ(rate(kChf, 3, 20), 1 / 1.6f);
  EXPECT_FLOAT_EQ(rate(kChf, 3, 19), 0.8f);
  EXPECT_FLOAT_EQ(rate(kUsd, 3, 20), 1.0f) << "the pivot's own cell is never written";
  // One franc buys 0.5 euros: the euro's cell is 0.5 euros for each franc of a dollar.
  select(*dialog, u"EUR");
  // Half a euro for a franc, times 0.625 francs for a dollar, makes 0.3125 euros for a dollar in
  // the euro's cell.
  dialog->rateText = u"0.5";
  dialog->saveCurrency();
  EXPECT_FLOAT_EQ(rate(kEur, 3, 20), 0.5f / 1.6f);
  EXPECT_EQ(utf8(dialog->rateText), "0.500000");
  // Nothing readable, zero or a negative rate stores nothing; Save still counts as a change.
  for (const char16_t* typed : {u"", u"0", u"-1", u"x"}) {
    dialog->rateText = typed;
    dialog->saveCurrency();
    EXPECT_FLOAT_EQ(rate(kEur, 3, 20), 0.5f / 1.6f) << utf8(typed);
  }
  EXPECT_TRUE(dialog->changed);
  EXPECT_TRUE(dialog->undoPairs.empty()) << "rates have no undo step";

  // Without a row: nothing is written, the redo list empties, and it still is a change.
  auto unselected = open();
  unselected->redoPairs.emplace_front();
  unselected->saveCurrency();
  EXPECT_TRUE(unselected->redoPairs.empty());
  EXPECT_TRUE(unselected->changed);
}

// The details are those of the selected currency on the picked day, and Save writes a rate only
// when one of the two lines was typed into, with the value typed.
TEST_F(CDlgExchangeRatesTest, SaveWritesOnlyATypedRateAndTheDetailsFollowTheDay) {
  planCurrencies({u"USD", u"GBP"});
  // The second write starts on the 18th, so the 1st to the 17th hold 0.8 and the days after that
  // 0.7.
  document->rateManager.writeRateForward(0.8f, 1, 3, 2024, kGbp);
  document->rateManager.writeRateForward(0.7f, 18, 3, 2024, kGbp);
  auto dialog = open();
  select(*dialog, u"GBP");
  EXPECT_EQ(utf8(dialog->rateText), "0.800000");
  dialog->onDateChanged(2024, 3, 20);
  EXPECT_EQ(utf8(dialog->rateText), "0.700000");
  EXPECT_EQ(utf8(dialog->reverseText), utf8(document->utilFuncs->numberText(1 / 0.7f, 6)));
  // Only the symbol is changed. The edits show a rate rounded to six decimals, and 1 / 0.7 is
  // 1.428571..., so writing it back from the text could alter the stored value.
  dialog->symbolText = u"GB\u00A3";
  dialog->saveCurrency();
  EXPECT_FLOAT_EQ(rate(kGbp, 3, 20), 0.7f);
  EXPECT_FLOAT_EQ(rate(kGbp, 3, 31), 0.7f);
  EXPECT_EQ(utf8(document->project->findCurrencyByCode(u"GBP")->symbol), "GB\u00A3");

  // A rate whose six decimals are not the stored one: a Save of the symbol alone keeps it...
  planCurrencies({u"IDR", u"USD"});
  // One rupiah is 1 / 15700 = 0.0000637 dollars and shows as 0.000064. Storing that text would
  // turn 15700 into 1 / 0.000064 = 15625, the loss this part guards against.
  document->rateManager.writeRateForward(15700.0f, 1, 3, 2024, kIdr);
  auto rupiah = open();
  select(*rupiah, u"USD");
  EXPECT_EQ(utf8(rupiah->rateText), "0.000064");
  rupiah->symbolText = u"US$";
  rupiah->saveCurrency();
  EXPECT_FLOAT_EQ(rate(kIdr), 15700.0f);
  // ...and so does one whose first line was typed back as shown (its reverse was rewritten, rounded)...
  rupiah->rateText = u"0.0000641";
  // The first edit writes a new reverse rate and the second writes it again from the rounded text.
  // What the dialog wrote by itself must not pass for something typed, even though it differs from
  // the text shown at first.
  rupiah->onRateEdited(true);
  rupiah->rateText = u"0.000064";
  rupiah->onRateEdited(true);
  rupiah->saveCurrency();
  EXPECT_FLOAT_EQ(rate(kIdr), 15700.0f);
  // ...a typed reverse rate is stored as typed, not as the rounded first line it wrote...
  rupiah->reverseText = u"15,800";
  // The reverse line is the exact one here: 15,800 writes 0.000063 into the first line, and going
  // by that would store about 15873 instead of 15800.
  rupiah->onReciprocalEdited(true);
  EXPECT_EQ(utf8(rupiah->rateText), "0.000063");
  rupiah->saveCurrency();
  EXPECT_FLOAT_EQ(rate(kIdr), 15800.0f);
  // ...and so is a typed first line, whose reverse the dialog wrote.
  rupiah->rateText = u"0.00005";
  rupiah->onRateEdited(true);
  // Now the first line is what was typed: 1 / 0.00005 gives 20000 rupiahs for a dollar.
  rupiah->saveCurrency();
  EXPECT_FLOAT_EQ(rate(kIdr), 20000.0f);
  // A typed rate that is no number stores nothing.
  rupiah->rateText = u"0.00004x";
  rupiah->onRateEdited(true);
  rupiah->saveCurrency();
  EXPECT_FLOAT_EQ(rate(kIdr), 20000.0f);
}

// A cell holding 0 is no rate (the conversions would take it as 1): its rows show "-".
TEST_F(CDlgExchangeRatesTest, ACellHoldingZeroShowsADash) {
  planCurrencies({u"EUR", u"USD", u"GBP"});
  document->rateManager.writeRateForward(0.5f, 1, 3, 2024, kEur);
  document->rateManager.writeRateForward(0.25f, 1, 3, 2024, kGbp);
  // Writes the 15th alone, without carrying it forward: the 16th still holds 0.25, which the
  // change of day below relies on.
  document->rateManager.writeRate(0.0f, 15, 3, 2024, kGbp);
  auto dialog = open();
  // Finds the row again at each call, since a change of day or a refill builds the list anew.
  const auto cells = [&](std::u16string_view code) {
    const CDlgExchangeRates::Row& row = dialog->rows[static_cast<std::size_t>(rowOf(*dialog, code))];
    return utf8(row.rate) + " " + utf8(row.reverseRate);
  };
  EXPECT_EQ(cells(u"GBP"), "- -");
  EXPECT_EQ(cells(u"USD"), "0.500000 2.000000");
  select(*dialog, u"GBP");
  EXPECT_EQ(utf8(dialog->rateText), "");
  EXPECT_EQ(utf8(dialog->reverseText), "");
  // The new day refreshes the list as well as the fields: 0.5 euros over 0.25 pounds is 2 euros a
  // pound again.
  dialog->onDateChanged(2024, 3, 16);
  EXPECT_EQ(cells(u"GBP"), "2.000000 0.500000");
  // The base currency's cell: no other rate can be told.
  document->rateManager.writeRate(0.0f, 16, 3, 2024, kEur);
  // The table was changed without the dialog knowing, so the list has to be filled by hand. Every
  // other rate is worked out through the base's cell and shows a dash, while the base is 1 against
  // itself and needs no cell.
  dialog->fillCurrencyList();
  EXPECT_EQ(cells(u"GBP"), "- -");
  EXPECT_EQ(cells(u"USD"), "- -");
  EXPECT_EQ(cells(u"EUR"), "1.000000 1.000000");
}

TEST_F(CDlgExchangeRatesTest, ASymbolAndANewBaseAreOneStepEachThatUndoAndRedoReplay) {
  planCurrencies({u"USD", u"EUR"});
  auto dialog = open();
  select(*dialog, u"EUR");
  dialog->symbolText = u"E$";
  dialog->saveCurrency();
  // A Save that changes the symbol adds one step, unlike a rate, which has none.
  ASSERT_EQ(dialog->undoPairs.size(), 1u);
  EXPECT_EQ(utf8(document->project->findCurrencyByCode(u"EUR")->symbol), "E$");
  EXPECT_EQ(utf8(dialog->rows[rowOf(*dialog, u"EUR")].symbol), "E$");
  dialog->onUndo();
  EXPECT_EQ(utf8(document->project->findCurrencyByCode(u"EUR")->symbol), "\u20AC");
  EXPECT_EQ(utf8(dialog->symbolText), "\u20AC") << "the fields follow the replay";
  dialog->onRedo();
  EXPECT_EQ(utf8(document->project->findCurrencyByCode(u"EUR")->symbol), "E$");

  // A currency outside the plan made the base: added, then the base, in one step.
  dialog->showAll = 1;
  dialog->fillCurrencyList();
  select(*dialog, u"GBP");
  // The box for the base currency is ticked and then saved. The pound is not in the plan yet, so
  // the step holds two changes; undoing it must both give the dollar back as the base and take the
  // pound out again.
  dialog->baseFlag = 1;
  dialog->saveCurrency();
  EXPECT_EQ(document->project->getBaseCurrencyId(), kGbp);
  // The symbol, which was redone, and the new base make two steps, not three.
  EXPECT_EQ(dialog->undoPairs.size(), 2u);
  dialog->onUndo();
  EXPECT_EQ(document->project->getBaseCurrencyId(), kUsd);
  EXPECT_EQ(document->project->findCurrencyByCode(u"GBP"), nullptr);
}

TEST_F(CDlgExchangeRatesTest, ARefillThatPutsAnotherCurrencyOnTheSelectedRowShowsItsFieldsSoSaveKeepsTheFirst) {
  planCurrencies({u"USD", u"EUR"});
  auto dialog = open();
  select(*dialog, u"EUR");
  // Remembered to show that the refill keeps the number of the row and not the currency on it.
  const int row = dialog->selectionMark;
  // The long list keeps the row number, which now holds another currency.
  dialog->showAll = 1;
  dialog->fillCurrencyList();
  ASSERT_EQ(dialog->selectionMark, row);
  const std::u16string otherCode = dialog->rows[static_cast<std::size_t>(row)].code;
  const std::u16string otherSymbol = dialog->rows[static_cast<std::size_t>(row)].symbol;
  ASSERT_NE(utf8(otherCode), "EUR");
  EXPECT_EQ(utf8(dialog->currencyCode), utf8(otherCode));
  EXPECT_EQ(utf8(dialog->symbolText), utf8(otherSymbol));
  // Saved with nothing typed: had the fields stayed those of the euro, their symbol would now be
  // written to a different currency.
  dialog->saveCurrency();
  EXPECT_EQ(utf8(dialog->rows[static_cast<std::size_t>(rowOf(*dialog, otherCode))].symbol), utf8(otherSymbol));
  EXPECT_EQ(utf8(document->project->findCurrencyByCode(u"EUR")->symbol), "\u20AC");
}

TEST_F(CDlgExchangeRatesTest, RemovingACurrencyInUseAsksAndMovesItsAccountsInOneStep) {
  planCurrencies({u"USD", u"EUR"});
  std::u16string undo, redo;
  // An account in euros is what makes the currency count as in use, so that unticking it brings up
  // the question.
  document->manager.createAccount(u"Euro savings", u"", 5, u"EUR", u"", u"", document->accounts,
                                  document->project->currencies, *document->project, undo, redo, true);
  // Looks the account up by name each time instead of keeping a pointer, so it does not matter
  // whether undo and redo put another object in its place. No account or no currency gives an
  // empty text.
  auto accountCurrency = [&] {
    CAccount* account = document->manager.findAccountByName(u"Euro savings", document->accounts);
    return account != nullptr && account->currency != nullptr ? utf8(account->currency->codeStr) : std::string();
  };
  ASSERT_EQ(accountCurrency(), "EUR");
  auto dialog = open();
  const int eur = rowOf(*dialog, u"EUR");

  // The answer is queued before the call that asks. No must leave nothing behind: currency,
  // account, undo list and changed mark stay as they were.
  env.ui.messageAnswers.push_back(MessageAnswer::No);
  dialog->onCurrencyCheckToggled(eur, false);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(utf8(env.ui.messages[0].text),
            "The \"Euro\" currency is used with the following accounts:\n   \u2022 Euro savings\n\nWould you like to "
            "change the currency of these accounts to the primary one (\"United States dollar\") or to turn off "
            "\"Euro\"?");
  EXPECT_EQ(env.ui.messages[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(env.ui.messages[0].defaultButton, fintrel::MessageDefault::No) << "Return keeps the currency";
  EXPECT_TRUE(dialog->rows[eur].checked) << "the box is ticked again";
  EXPECT_NE(document->project->findCurrencyByCode(u"EUR"), nullptr);
  EXPECT_EQ(accountCurrency(), "EUR");
  EXPECT_TRUE(dialog->undoPairs.empty());
  EXPECT_FALSE(dialog->changed);

  env.ui.messageAnswers.push_back(MessageAnswer::Yes);
  dialog->onCurrencyCheckToggled(eur, false);
  EXPECT_EQ(document->project->findCurrencyByCode(u"EUR"), nullptr);
  EXPECT_EQ(accountCurrency(), "USD");
  // Removing the currency and moving its account to the dollar are a single step, so one undo
  // brings both back.
  EXPECT_EQ(dialog->undoPairs.size(), 1u);
  EXPECT_TRUE(dialog->changed);
  dialog->onUndo();
  EXPECT_NE(document->project->findCurrencyByCode(u"EUR"), nullptr);
  EXPECT_EQ(accountCurrency(), "EUR");
  dialog->onRedo();
  EXPECT_EQ(accountCurrency(), "USD");

  // Ticking adds it back as one more step.
  dialog->showAll = 1;
  dialog->fillCurrencyList();
  // The row is looked up again, because the long list has put other currencies in front and the
  // number kept in eur no longer fits.
  dialog->onCurrencyCheckToggled(rowOf(*dialog, u"EUR"), true);
  EXPECT_NE(document->project->findCurrencyByCode(u"EUR"), nullptr);
  EXPECT_TRUE(dialog->rows[rowOf(*dialog, u"EUR")].checked);
  EXPECT_EQ(dialog->undoPairs.size(), 2u);
}

TEST_F(CDlgExchangeRatesTest, TheBaseCurrencyCannotBeTurnedOff) {
  planCurrencies({u"USD", u"EUR"});
  auto dialog = open();
  const int usd = rowOf(*dialog, u"USD");
  // Here there is a warning and no question: the box is ticked again, and neither the plan nor the
  // undo list changes.
  dialog->onCurrencyCheckToggled(usd, false);
  ASSERT_EQ(env.ui.messages.size(), 1u);
  EXPECT_EQ(env.ui.messages[0].text, languageObject().currentTexts(186));
  EXPECT_EQ(env.ui.messages[0].icon, MessageIcon::Exclamation);
  EXPECT_TRUE(dialog->rows[usd].checked);
  EXPECT_EQ(document->project->getBaseCurrencyId(), kUsd);
  EXPECT_TRUE(dialog->undoPairs.empty());
  EXPECT_FALSE(dialog->changed);
}

TEST_F(CDlgExchangeRatesTest, ClosingMarksTodayOnlyAfterAChange) {
  // The key must exist before the value can be read back or written, so the test stops here if it
  // cannot be created.
  ASSERT_TRUE(createProgramRegistryKey());
  CRegEdit registry;
  auto dialog = open();
  dialog->onClose();
  EXPECT_EQ(registry.readString(true, kProgramRegistryKey, u"1044"), u"");
  select(*dialog, u"USD");
  // Nothing was typed and the dollar is the base, yet a Save counts as a change, which is all that
  // closing asks for.
  dialog->saveCurrency();
  // The clock moves on between Save and closing, so the date written, 20240402, is shown to be the
  // day of closing and not that of the change.
  env.clock.set(localSeconds(2024, 4, 2));
  dialog->onClose();
  EXPECT_EQ(utf8(registry.readString(true, kProgramRegistryKey, u"1044")), "20240402");
}

TEST_F(CDlgExchangeRatesTest, TheAutomaticModeUpdatesAndThenClosesWithOk) {
  // The dollar needs no rate against itself and the Jersey pound has no cell: neither is asked.
  planCurrencies({u"USD", u"EUR", u"JEP"});
  answer("EUR", Answer::reply(200, "0.9|"));
  // A reply is scripted for the Jersey pound too, so that a request for it would succeed and be
  // seen in the list of requests.
  answer("JEP", Answer::reply(200, "0.7|"));
  auto dialog = open(true);
  // Opening in automatic mode does not start the download by itself; it waits for
  // onAutomaticStart, which runs the update and then asks to be closed with OK.
  EXPECT_FALSE(dialog->closeWithOk);
  dialog->onAutomaticStart();
  EXPECT_TRUE(dialog->closeWithOk);
  EXPECT_EQ(requestedCodes(), std::vector<std::string>{"EUR"});
  // The range counts the whole plan, three currencies, including those not asked for. The euro
  // moves the bar to 2, its place in the plan, and the Jersey pound moves it to 3 without a
  // request and without being named as missing.
  EXPECT_EQ(wait.ranges(), std::vector<int>{3});
  EXPECT_EQ(wait.positions(), (std::vector<int>{0, 2, 3})) << "the dollar does not move the bar";
  EXPECT_TRUE(env.ui.messages.empty());
  EXPECT_EQ(rate(kEur), 0.9f);
  EXPECT_TRUE(dialog->changed);
}

}  // namespace
}  // namespace fintrel::test
