#pragma once

namespace TestSupport {

// Points NOCTILO_HOME back at this test process's own home folder (see
// TestHome.cpp), after a test that gave itself another one.
void RestoreProcessHome();

} // namespace TestSupport
