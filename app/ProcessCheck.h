#ifndef PROCESSCHECK_H
#define PROCESSCHECK_H

// Whether a process whose command line holds name is running: 1 when a line
// of "ps -ef" holds name followed by the end of the line or a blank (lines
// holding "grep" do not count), 0 when none does or name is empty, -1 when
// "ps" cannot be run. ps runs directly, never through a shell, so nothing
// in name is taken as a command.
int isProcessRunning(const char *name);

#endif // PROCESSCHECK_H
