#pragma once

class Results;

// Prints each figure that was measured beside its baseline and its goal.
void printGoals(const Results &results);
