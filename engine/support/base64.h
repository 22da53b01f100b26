#ifndef ENGINE_SUPPORT_BASE64_H
#define ENGINE_SUPPORT_BASE64_H

namespace engine {

// The 64 base64 digits in their standard order.
extern const char alphabet[];

// Decodes base64 text into a new malloc'd buffer that the caller frees. Bytes that are not
// digits (spaces, line breaks) are skipped and "=" ends the text. Returns the decoded length;
// on a decoding error 0 with *out null.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

// Decodes into an area of at least inLength * 3 / 4 + 1 bytes; returns the number of errors.
int _base64Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                  unsigned int* outputLength);

}  // namespace engine

#endif  // ENGINE_SUPPORT_BASE64_H
