int sine_at(int k);
int gamma_at(int k);
int table_length(void);
