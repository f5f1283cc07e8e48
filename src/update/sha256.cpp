/*
 * Computes a SHA-256 digest in one pass through CNG, where each step runs only while the status is
 * not negative and all paths meet at one cleanup.
 */
#include "src/update/sha256.h"

#include <windows.h>
#include <bcrypt.h>

#include <cstdio>
#include <cstdlib>

#include "src/update/trace.h"

int Sha256Hex(const char* data, size_t length, char out[65]) {
  BCRYPT_ALG_HANDLE alg = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
  UCHAR* object = nullptr;
  UCHAR digest[32];
  DWORD object_size = 0, got = 0;
  int result = -1;
  NTSTATUS status = BCryptOpenAlgorithmProvider(&alg, BCRYPT_SHA256_ALGORITHM, nullptr, 0);
  if (status >= 0)
    status = BCryptGetProperty(alg, BCRYPT_OBJECT_LENGTH, reinterpret_cast<PUCHAR>(&object_size), sizeof object_size,
                               &got, 0);
  if (status >= 0) {
    // CNG keeps the hash state in this caller-owned block, so it may be freed only after the hash
    // is destroyed.
    object = static_cast<UCHAR*>(std::malloc(object_size ? object_size : 1));
    if (!object) status = -1;
  }
  if (status >= 0) status = BCryptCreateHash(alg, &hash, object, object_size, nullptr, 0, 0);
  // BCryptHashData takes at most 4 GB a call; bodies are far smaller, but go in pieces anyway.
  while (status >= 0 && length > 0) {
    // A length of 0x50000000 goes in as 0x40000000 and then 0x10000000 bytes. Empty input skips
    // the loop and gets the digest of no data.
    ULONG piece = length > 0x40000000u ? 0x40000000u : static_cast<ULONG>(length);
    status = BCryptHashData(hash, reinterpret_cast<PUCHAR>(const_cast<char*>(data)), piece, 0);
    data += piece;
    length -= piece;
  }
  if (status >= 0) status = BCryptFinishHash(hash, digest, sizeof digest, 0);
  if (status >= 0) {
    // The size 3 covers two digits and a null that the next round overwrites; the last null lands
    // in out[64].
    for (int i = 0; i < 32; ++i) std::snprintf(out + 2 * i, 3, "%02x", digest[i]);
    result = 0;
  } else {
    UpdTrace("SHA-256 failed, status 0x%lx\n", static_cast<unsigned long>(status));
  }
  if (hash) BCryptDestroyHash(hash);
  if (alg) BCryptCloseAlgorithmProvider(alg, 0);
  std::free(object);
  return result;
}
