#pragma once
// A string that the test program and its test language module both carry, and one that
// only the program carries, so the tests can see which module a text came from.
#define TEST_STRING_TRANSLATED 61001
#define TEST_STRING_PROGRAM_ONLY 61002
