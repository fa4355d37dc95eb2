#include "gui/app/CFintrelApp.h"

wxIMPLEMENT_APP(CFintrelApp);
