#include <stdio.h>

#include "tables.h"

int main(void) {
    for (int k = 0; k < table_length(); ++k) printf("%d %d %d\n", k, sine_at(k), gamma_at(k));
    return table_length() > 0 ? 0 : 1;
}
