#pragma once
// The download worker of the currency list. It gets a copy of everything it needs and touches
// neither the project, the rate table nor a window: it makes the requests one after another,
// reports its progress through the wait dialog and hands back the rates it received, in request
// order, for the user-interface thread to store once the worker has ended.

#include <string>
#include <vector>

#include "core/dialogs/CDlgWait.h"
#include "core/dialogs/ExchangeRateRequest.h"

namespace fintrel {

class IRateFetcher;

struct RateCurrency {
  int id = -1;
  std::u16string code;
  std::u16string name;
};

struct RateDownloadJob {
  int year = 0;
  int month = 0;
  int day = 0;
  // The base currency, requested first unless it is the US dollar.
  RateCurrency base;
  // Requested after the base, in order; the bar's range is their number.
  std::vector<RateCurrency> currencies;
  RateServiceSettings service;
  // "Downloading": followed by ": " and the currency's name while it is requested.
  std::u16string downloadingText;
};

struct FetchedRate {
  int currencyId = -1;
  float value = 0;
};

struct RateDownloadResult {
  std::vector<FetchedRate> fetched;  // in request order
  // Names of the currencies whose request brought no rate, each once; not those Cancel skipped.
  std::vector<std::u16string> missing;
  bool cancelled = false;
};

// True for a currency that has a cell in the rate table.
bool hasRateCell(int currencyId);

RateDownloadResult updateRatesThread(const RateDownloadJob& job, IRateFetcher& fetcher, CDlgWait::Progress& progress);

}  // namespace fintrel
