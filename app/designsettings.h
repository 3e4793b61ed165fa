#pragma once

#include "platform/propertybag.h"

// The designed settings of the main window's controls, as the window's stored copy holds them
// (keys in lower case). Loading the window hands them to each control's ReadProperties.

// The tab strip ctlTabs1: five tabs of 90 x 20 pixels along the top, the first selected.
platform::PropertyBag ctlTabs1DesignSettings();
