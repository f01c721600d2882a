/*
 * Registers the probe control in one place for the tests that share it.
 */
#include "testkit_test_support.h"

REGISTER_CLASS(TProbe)
