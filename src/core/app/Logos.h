#pragma once

#include <QImage>

// The two logo pictures from the resource folder. The first successful load is kept
// for the rest of the run; a failed load stores nothing and the next call tries again.
QImage NarvexLogoNeu100x100();
QImage NarvexLogoNeu050x050();
