// A program that does nothing; what matters is the runpath it is linked with.
int main() { return 0; }
