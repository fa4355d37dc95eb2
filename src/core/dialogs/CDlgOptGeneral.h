#pragma once
// The General page of the options: the three amount colours, the default font and the two
// checks made after a plan is loaded. Colours, font and check boxes go into the working copy at
// once.

#include <string>

#include "core/platform/FontAndColor.h"

class CLanguage;
class CSettings;
class CUtilFuncs;

namespace fintrel {
class IUiServices;
}

class CDlgOptGeneral {
 public:
  enum class ColorKind { Default, Negative, Positive };

  CDlgOptGeneral(CLanguage* language, CUtilFuncs* utilFuncs, fintrel::IUiServices& ui);

  void OnInitDialog();
  // The colour dialog starting at the colour; on OK the working copy takes the choice. True
  // when the colour changed.
  bool onSelectColor(ColorKind kind);
  // The font dialog starting at the default font; on OK it becomes the default font.
  bool onSelectFont();
  void onCheckTransactions(bool checked);
  void onCheckBudget(bool checked);
  void onRestoreDefaults();
  // Reads the check boxes into the values.
  void apply(bool checkTransactions, bool checkBudget);

  COLORREF color(ColorKind kind) const;
  // "   Example: Transfer" and the currency texts of -123456789 and 123456789.
  std::u16string exampleText(ColorKind kind) const;
  // The font's face name, its point size and the example line.
  std::u16string fontExampleText(int pixelsPerInch) const;
  // -lfHeight points at the given resolution, rounded.
  static int pointSize(const LOGFONTW& font, int pixelsPerInch);

  CLanguage* language;
  CUtilFuncs* utilFuncs;
  CSettings* settings = nullptr;  // the working copy
  bool autoCheckTransactions = false;
  bool autoCheckBudget = false;

 private:
  fintrel::IUiServices& ui_;
};
