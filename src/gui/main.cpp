#include "app/CFintrelApp.h"

wxIMPLEMENT_APP(CFintrelApp);
