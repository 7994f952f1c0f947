#include "model/DateStamp.h"

#include <gtest/gtest.h>
