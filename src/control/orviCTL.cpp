#include "control/orviCTL.h"

orviCTL::orviCTL(QObject* parent) : QObject(parent) {}
