#pragma once

#include "suite/suite.h"

// Stands for a web page of a signed-in user: a call on each line of standard input, and on standard
// output a line for each reply and for each call of a page function. Returns the exit status once
// the input has ended and no work is pending.
int runPage(const Suite::Options &options);
