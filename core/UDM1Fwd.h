#pragma once
// The company data module by name, and the program's one instance of it: for a header that
// keeps or hands on a pointer to it; a unit that uses its members includes core/UDM1.h.

class TFDM1;

extern TFDM1* FDM1;
