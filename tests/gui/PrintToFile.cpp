/*
 * Drives a printout through the wxWidgets print sequence into a PostScript file, with no print
 * dialog, and offers two ways to check the result: counting page comments and capturing a shell
 * command's output.
 */
#include "PrintToFile.h"

#include <wx/dcps.h>
#include <wx/log.h>
#include <wx/print.h>

#include <cstdio>
#include <fstream>

namespace fintrel::test {

bool printToPostScript(wxPrintout& printout, const std::filesystem::path& file) {
  // Without font metric files the device measures text approximately and says so for every
  // string; that is good enough here and would bury a failure's output.
  wxLogNull approximateMetrics;
  wxPrintData data;
  data.SetPaperId(wxPAPER_A4);
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetFilename(wxString::FromUTF8(file.string()));
  wxPostScriptDC dc(data);
  if (!dc.IsOk()) return false;
  // Device, resolutions and page sizes must be set before OnPreparePrinting, where a printout can
  // paginate from them; GetPageInfo is asked afterwards.
  printout.SetDC(&dc);
  printout.SetPPIScreen(96, 96);
  printout.SetPPIPrinter(dc.GetPPI());
  printout.SetPageSizePixels(dc.GetSize().x, dc.GetSize().y);
  printout.SetPaperRectPixels(wxRect(dc.GetSize()));
  printout.OnPreparePrinting();
  if (!dc.StartDoc(printout.GetTitle())) return false;
  int minPage = 0, maxPage = 0, from = 0, to = 0;
  printout.GetPageInfo(&minPage, &maxPage, &from, &to);
  bool printed = true;
  // A failed page stops the loop, but its EndPage and the final EndDoc still run.
  for (int page = from; printed && page <= to; ++page) {
    dc.StartPage();
    printed = printout.OnPrintPage(page);
    dc.EndPage();
  }
  dc.EndDoc();
  return printed;
}

int postScriptPages(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  int pages = 0;
  // Matches only at the line start; the colon keeps a "%%Pages: 3" total from counting.
  while (std::getline(in, line))
    if (line.rfind("%%Page:", 0) == 0) ++pages;
  return pages;
}

std::string commandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
    // The mark follows any output already read; stderr is captured only if the command redirects
    // it.
    if (::pclose(pipe) != 0) output += "\n(command failed)";
  }
  return output;
}

}  // namespace fintrel::test
