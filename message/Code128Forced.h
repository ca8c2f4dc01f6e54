#ifndef CODE128FORCED_H
#define CODE128FORCED_H

#include <zint.h>

// Code 128 held in one code set (ISO/IEC 15417), for the printer's symbology
// numbers 202 (set A), 203 (set B) and 204 (set C). The library always picks
// the code sets itself, so these symbols are encoded here and written into the
// library's record the way its own Code 128 writes it.

// Whether every byte fits the set: A takes 0x00-0x5F and, through FNC4,
// 0x80-0xDF; B takes the bytes whose low seven bits are 0x20 or more; C takes
// an even number of the digits 0-9.
bool code128SetAValid(const unsigned char *data, int length);
bool code128SetBValid(const unsigned char *data, int length);
bool code128SetCValid(const unsigned char *data, int length);

// Encodes source (length 0: up to the first NUL) in the set of variant (202,
// 203 or 204) into symbol: one row of modules, width, text as the library's
// Code 128 shows it (control characters as spaces, bytes from 0xA0 up as
// UTF-8) and height 50 when it was 0. Options that plain Code 128 refuses are
// refused with the library's codes and texts. Then, in this order: over 160
// bytes "340: Input too long" (5); a byte outside the set, or an odd count for
// set C, "1020: Invalid characters in input" (6); more than 60 data
// characters between the start and the check character (FNC4 included),
// "341: Input too long" (5), as plain Code 128 counts them.
// In Unicode input mode the UTF-8 data is taken as Latin-1 first, as the
// library does; a character beyond Latin-1 is outside every set.
int code128EncodeForced(zint_symbol &symbol, int variant, const unsigned char *source, int length);

#endif // CODE128FORCED_H
