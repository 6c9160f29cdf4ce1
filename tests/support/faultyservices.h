#pragma once

class Suite;

// From now on the local marketplace and drive fail, delay or garble some of their answers, at
// random. Nothing they garble could be taken for another valid answer, which no client can detect.
void makeServicesFaulty(Suite &suite, unsigned seed);
