#include "tables.h"

#include "gamma.h"
#include "sine.h"

int sine_at(int k) { return sine[k]; }
int gamma_at(int k) { return gamma8[k]; }
int table_length(void) { return SINE_LEN == GAMMA8_LEN ? (int)SINE_LEN : -1; }
