#pragma once

#include "core/app/AppStatistic.h"

// The statistics record of the program, made to record in every build type (a debug
// build otherwise records nothing).
class RecordingStatistic final : public AppStatistic {
public:
  RecordingStatistic() { DebugBuildStatistic = true; }
};
