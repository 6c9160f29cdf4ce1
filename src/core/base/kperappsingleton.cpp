#include "kperappsingleton.h"

std::atomic<bool> vantil::base::KPerAppSingletonBase::s_quitting{false};
