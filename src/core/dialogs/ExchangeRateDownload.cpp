/*
 * Fetches a job's rates one request at a time and files each outcome as fetched, missing or
 * cancelled. Cancel is checked before each request, and again when a reply brought no rate, so an
 * aborted request is not reported as missing. Rates received before a cancel stay in the result.
 */
#include "core/dialogs/ExchangeRateDownload.h"

#include <algorithm>

#include "core/dialogs/IRateFetcher.h"
#include "core/planfile/CRateManager.h"

namespace fintrel {
namespace {

constexpr std::u16string_view kPivotCode = u"USD";

// One request; false when the download was cancelled meanwhile (the currency then counts as
// skipped, not as missing).
bool fetchOne(const RateDownloadJob& job, const RateCurrency& currency, IRateFetcher& fetcher,
              CDlgWait::Progress& progress, RateDownloadResult& result) {
  progress.setText(job.downloadingText + u": " + currency.name);
  const std::u16string url = rateRequestUrl(job.service, currency.code, job.year, job.month, job.day);
  // Without a URL nothing is sent, and the empty reply counts as a missing rate.
  const std::u16string reply = url.empty() ? std::u16string() : fetcher.fetch(url, job.service.applicationKey,
                                                                              progress.cancelFlag());
  if (const std::optional<float> rate = readRateReply(reply)) {
    result.fetched.push_back({currency.id, *rate});
    return true;
  }
  if (progress.cancelled()) return false;
  // A currency that is both the base and in the list can fail twice but is named once.
  if (std::find(result.missing.begin(), result.missing.end(), currency.name) == result.missing.end())
    result.missing.push_back(currency.name);
  return true;
}

}  // namespace

bool hasRateCell(int currencyId) { return currencyId >= 1 && currencyId <= CRateManager::kCurrenciesPerDay; }

RateDownloadResult updateRatesThread(const RateDownloadJob& job, IRateFetcher& fetcher, CDlgWait::Progress& progress) {
  RateDownloadResult result;
  const bool pivotBase = job.base.code == kPivotCode;
  progress.setRange(static_cast<int>(job.currencies.size()));
  progress.setPosition(0);
  // The base does not move the bar, whose range counts the listed currencies alone.
  if (!pivotBase && hasRateCell(job.base.id) && !progress.cancelled() &&
      !fetchOne(job, job.base, fetcher, progress, result)) {
    result.cancelled = true;
    return result;
  }
  int handled = 0;
  for (const RateCurrency& currency : job.currencies) {
    if (progress.cancelled()) {
      result.cancelled = true;
      break;
    }
    // The pivot needs no rate against itself.
    if (currency.code == kPivotCode && pivotBase) {
      // The bar catches up at the next currency: with the dollar first of three it goes from 0 to
      // 2.
      ++handled;
      continue;
    }
    // A currency without a cell is passed over, neither requested nor missing, yet it moves the
    // bar.
    if (hasRateCell(currency.id) && !fetchOne(job, currency, fetcher, progress, result)) {
      result.cancelled = true;
      break;
    }
    progress.setPosition(++handled);
  }
  return result;
}

}  // namespace fintrel
