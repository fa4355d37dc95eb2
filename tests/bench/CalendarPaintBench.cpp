// Painting one month of the calendar with the day cells of a big plan (about 27 transactions a
// day) into a bitmap, as the calendar pane does on every paint, and (PaintMonthOnScreen) into a
// shown window through its paint event, with the copy to the screen. Needs a display (Xvfb in
// CI). A smoke run (a minimum time below 0.01 s) shrinks the plan to a hundredth unless
// FINTREL_BENCH_SCALE gives another factor.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/time.h>
#include <wx/graphics.h>
#include <wx/init.h>

#include <cstdio>
#include <memory>
#include <string>

#include "BenchContext.h"
#include "PlanGenerator.h"
#include "core/model/CProjectCalculator.h"
#include "core/model/CUtilFuncs.h"
#include "core/services/BuiltInLocaleTable.h"
#include "core/services/CLanguage.h"
#include "core/services/CSettings.h"
#include "gui/calendar/MonthPainter.h"

namespace {

using fintrel::bench::GeneratedPlan;
using fintrel::bench::PlanSize;

double defaultScale = 1.0;

struct Fixture {
  Fixture() {
    fintrel::SettingsSources sources;
    sources.locale = std::make_shared<fintrel::FixedLocaleProvider>("en-US");
    sources.systemProxy = [] { return fintrel::SystemProxyValues{}; };
    settings = std::make_unique<CSettings>(std::move(sources));
    settings->showCurencyOnTotalAmounts = true;
    utilFuncs.settings = settings.get();
    plan = std::make_unique<GeneratedPlan>(PlanSize{}.scaledFromEnvironment(defaultScale));
    CProjectCalculator engine;
    plan->attach(engine);
    engine.recalculate(true);
    // The month with the most transactions.
    size_t most = 0;
    for (const CMonth& month : plan->months) {
      size_t count = 0;
      for (const CDay& day : month.days) count += day.transactions.size();
      if (count >= most) {
        most = count;
        shown = &month;
      }
    }
    fintrel::bench::describeRun(plan->description(), fintrel::bench::kNoWorkingFiles, false);
    benchmark::AddCustomContext("month", std::to_string(most) + " transactions");
  }

  fintrel::gui::MonthPaintInput input() const {
    fintrel::gui::MonthPaintInput paint;
    paint.month = shown;
    paint.settings = settings.get();
    paint.utilFuncs = &utilFuncs;
    paint.project = &plan->project;
    paint.accountFilter = &plan->filter;
    paint.selectedDay = 15;
    paint.todayDay = 3;
    return paint;
  }

  CLanguage language;
  CUtilFuncs utilFuncs{&language};
  std::unique_ptr<CSettings> settings;
  std::unique_ptr<GeneratedPlan> plan;
  const CMonth* shown = nullptr;
};

Fixture& fixture() {
  static Fixture shared;
  return shared;
}

// A window of 1200 x 800 pixels: seven columns of 171-pixel cells.
void paintMonth(benchmark::State& state, bool freshFonts) {
  Fixture& f = fixture();
  fintrel::gui::MonthPainter painter(f.settings.get());
  const fintrel::gui::MonthPaintInput input = f.input();
  wxBitmap bitmap(1200, 800, 24);
  for (auto _ : state) {
    if (freshFonts) painter.createFonts();
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    benchmark::DoNotOptimize(painter.drawOverlay(*gc, input, wxSize(1200, 800), 0, 1.0));
    gc.reset();
    dc.SelectObject(wxNullBitmap);
  }
}

void PaintMonth(benchmark::State& state) { paintMonth(state, false); }

// Paging through the plan: every paint shows the next month, with its own amounts.
void PaintNextMonth(benchmark::State& state) {
  Fixture& f = fixture();
  fintrel::gui::MonthPainter painter(f.settings.get());
  fintrel::gui::MonthPaintInput input = f.input();
  auto month = f.plan->months.begin();
  wxBitmap bitmap(1200, 800, 24);
  for (auto _ : state) {
    if (++month == f.plan->months.end()) month = f.plan->months.begin();
    input.month = &*month;
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    benchmark::DoNotOptimize(painter.drawOverlay(*gc, input, wxSize(1200, 800), 0, 1.0));
    gc.reset();
    dc.SelectObject(wxNullBitmap);
  }
}
// The first paint after the fonts changed measures every text again.
void PaintMonthWithNewFonts(benchmark::State& state) { paintMonth(state, true); }

// A shown window that paints the month as the calendar pane does: into the window's buffer on
// the paint event, which then goes to the screen.
class MonthWindow : public wxWindow {
 public:
  MonthWindow(wxWindow* parent, Fixture& f) : wxWindow(parent, wxID_ANY), painter_(f.settings.get()), input_(f.input()) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
      wxAutoBufferedPaintDC dc(this);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
      if (gc) benchmark::DoNotOptimize(painter_.drawOverlay(*gc, input_, GetClientSize(), 0, GetContentScaleFactor()));
      ++paints;
    });
  }
  int paints = 0;

 private:
  fintrel::gui::MonthPainter painter_;
  fintrel::gui::MonthPaintInput input_;
};

// Each iteration asks for a repaint, runs the events until the window has painted, then waits
// until the display server has drawn what it was sent (Update() on a window with nothing left to
// paint only syncs with the server): a whole paint and its copy to the screen.
void PaintMonthOnScreen(benchmark::State& state) {
  Fixture& f = fixture();
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "Calendar paint");
  auto* window = new MonthWindow(frame, f);
  frame->SetClientSize(1200, 800);
  frame->Show();
  // Painted once, so that every timed paint is a repaint of a window already on the screen.
  const auto paintNow = [&loop, window] {
    const int before = window->paints;
    window->Refresh();
    const wxLongLong giveUp = wxGetLocalTimeMillis() + 5000;
    while (window->paints == before && wxGetLocalTimeMillis() < giveUp) loop.DispatchTimeout(100);
    window->Update();
    return window->paints > before;
  };
  bool painted = paintNow();
  for (auto _ : state) {
    if (!painted) break;
    painted = paintNow();
  }
  if (!painted) state.SkipWithError("the window was not painted");
  frame->Destroy();
  wxTheApp->ProcessIdle();  // deletes the frame
}

BENCHMARK(PaintMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintMonthOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintNextMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(PaintMonthWithNewFonts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (fintrel::bench::isSmokeRun(argc, argv)) defaultScale = 0.01;
  benchmark::Initialize(&argc, argv);
  wxApp::SetInstance(new wxApp());
  if (!wxEntryStart(argc, argv)) {
    std::fprintf(stderr, "cannot start wxWidgets (no display?)\n");
    return 1;
  }
  // Built before the run, so that its size stands in the header.
  fixture();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
