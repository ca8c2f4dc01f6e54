// The one translation unit that builds the test programs' shared
// precompiled header (TestPch.h); every test program reuses it.
