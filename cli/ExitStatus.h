#pragma once

// The exit statuses of tarvenna-table, as --help and the manual page list them.
enum ExitStatus : int {
    exitSuccess = 0,
    exitWriteFailed = 1,
    exitDiffers = 1,  // --check: the file is not the table
    exitUsage = 2,  // also a refused step, no table C, or a value the form or the size cannot hold
    exitBudgetSpent = 3,  // a True RND fill spent its repeat budget
};
