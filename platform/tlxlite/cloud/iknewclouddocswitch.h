#pragma once

#include <zorn/settings.h>

// Whether new documents are made in the cloud drive: the switch "NewCloudDoc".
class IKNewCloudDocSwitch
{
public:
    bool isOn() const { return zorn::kcmc::support("NewCloudDoc"); }
};
