#include "kits/analytics/analytics.hpp"
