#include "SettingInfo.h"
SettingInfo::SettingInfo() {}
SettingInfo::~SettingInfo() {}
