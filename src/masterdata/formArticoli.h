#pragma once

// The article forms' boxes and opening are the widget kit's, shared with the customer forms.
#include "widgets/caselleForm.h"
