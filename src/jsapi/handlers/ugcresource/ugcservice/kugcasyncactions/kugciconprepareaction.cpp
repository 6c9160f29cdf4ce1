/*
 * Runs the inherited preparation with SVG as the own format and a side limit of 256.
 */
#include "kugciconprepareaction.h"

constexpr int kMaxIconSide = 256;

void KUgcIconPrepareAction::exec()
{
    prepare("svg", kMaxIconSide);
}
