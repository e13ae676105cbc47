/*
 * Computes MD5, SHA-1, SHA-256 and HMAC-SHA-256 over a message held whole in memory. Each hash
 * takes a padded copy from Padded, folds it 64 bytes at a time into a few chaining words h, and
 * writes those words out as bytes. MD5 uses little-endian order for its input words, length and
 * output, the SHA functions big-endian. HmacSha256 adds no rounds of its own: it runs Sha256 over
 * key-derived blocks. No state outlives a call, and working memory grows with the message.
 */
#include "runtime/crypto/Digest.h"

#include <bit>
#include <cstring>

namespace System::Cryptography {
namespace {

// The message padded to whole 64-byte blocks: 0x80, zeros, the bit length in 8 bytes
// (little-endian for MD5, big-endian for the SHA family).
Bytes Padded(std::span<const std::uint8_t> data, bool bigEndianLength) {
    Bytes message(data.begin(), data.end());
    const std::uint64_t bits = static_cast<std::uint64_t>(data.size()) * 8u;
    // The 0x80 byte is added even to a message that already fills its blocks. A 55-byte message
    // becomes 56 bytes and ends as one block; a 56-byte one becomes 57, so the zeros run on to 120
    // and the result is 128 bytes. Empty input gives one block.
    message.push_back(0x80);
    while (message.size() % 64 != 56) message.push_back(0);
    for (int i = 0; i < 8; ++i) {
        // A 3-byte message has bits = 24: big-endian order puts 24 in the last of the eight bytes,
        // little-endian order in the first.
        const int shift = bigEndianLength ? 8 * (7 - i) : 8 * i;
        message.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    return message;
}

// Built by shifts, so the result does not depend on the host's byte order and p needs no
// alignment; four bytes must be readable at p. The widening to 32 bits comes before the shift,
// since a plain byte would promote to a signed int.
std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t LittleEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

template <std::size_t N>
void PutBigEndian(std::array<std::uint8_t, N>& out, std::size_t at, std::uint32_t v) {
    // The highest byte goes first (shift 24, then 16, 8, 0). The caller keeps at + 3 below N;
    // nothing here checks it.
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Left-rotation amounts, one for each of the 64 steps; each row serves one round of 16 steps.
constexpr std::uint32_t kMd5Shift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                         5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                         4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                         6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// Added constants indexed by the step number across all four rounds, so their order is part of the
// algorithm.
constexpr std::uint32_t kMd5Table[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr std::uint32_t kSha256Table[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

}  // namespace

std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data) {
    // The chaining state: it starts from these fixed words and carries the result of one block
    // into the next.
    std::uint32_t h[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const Bytes message = Padded(data, false);
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t m[16];
        for (int i = 0; i < 16; ++i) m[i] = LittleEndian32(&message[block + 4 * static_cast<std::size_t>(i)]);
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f;
            int g;
            if (i < 16) {
                f = (b & c) | (~b & d);
                g = i;
            } else if (i < 32) {
                f = (d & b) | (~d & c);
                // From the second round on, the message words are taken in another order: i = 16
                // gives 81 % 16 = 1 and i = 17 gives 86 % 16 = 6. The multipliers 5, 3 and 7 are
                // odd, so each round still uses all 16 words once.
                g = (5 * i + 1) % 16;
            } else if (i < 48) {
                f = b ^ c ^ d;
                g = (3 * i + 5) % 16;
            } else {
                f = c ^ (b | ~d);
                g = (7 * i) % 16;
            }
            // The old d is kept because the next line overwrites it, and a can take it only after
            // the old a has gone into the sum for b.
            const std::uint32_t next = d;
            d = c;
            c = b;
            b = b + std::rotl(a + f + kMd5Table[i] + m[g], static_cast<int>(kMd5Shift[i]));
            a = next;
        }
        // The block's result is added to the state it started from, not put in its place. Unsigned
        // overflow wraps modulo 2^32, as the algorithm needs.
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
    }
    std::array<std::uint8_t, 16> out{};
    // i / 4 picks the word and i % 4 the byte, lowest first: out[5] is bits 8 to 15 of h[1].
    for (std::size_t i = 0; i < 16; ++i) out[i] = static_cast<std::uint8_t>(h[i / 4] >> (8 * (i % 4)));
    return out;
}

std::array<std::uint8_t, 20> Sha1(std::span<const std::uint8_t> data) {
    std::uint32_t h[5] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
    const Bytes message = Padded(data, true);
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t w[80];
        for (int i = 0; i < 16; ++i) w[i] = BigEndian32(&message[block + 4 * static_cast<std::size_t>(i)]);
        // Stretches the 16 message words to 80, each from four earlier ones: w[16] comes from
        // w[13], w[8], w[2] and w[0]. It must run upwards, since later words use earlier results.
        for (int i = 16; i < 80; ++i) w[i] = std::rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4];
        for (int i = 0; i < 80; ++i) {
            std::uint32_t f, k;
            if (i < 20) {
                f = (b & c) | (~b & d);
                k = 0x5a827999;
            } else if (i < 40) {
                f = b ^ c ^ d;
                k = 0x6ed9eba1;
            } else if (i < 60) {
                f = (b & c) | (b & d) | (c & d);
                k = 0x8f1bbcdc;
            } else {
                f = b ^ c ^ d;
                k = 0xca62c1d6;
            }
            // Computed before the shifting below, which overwrites the values it reads; b is also
            // rotated by 30 on its way into c.
            const std::uint32_t t = std::rotl(a, 5) + f + e + k + w[i];
            e = d;
            d = c;
            c = std::rotl(b, 30);
            b = a;
            a = t;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
    }
    std::array<std::uint8_t, 20> out{};
    for (std::size_t i = 0; i < 5; ++i) PutBigEndian(out, 4 * i, h[i]);
    return out;
}

std::array<std::uint8_t, 32> Sha256(std::span<const std::uint8_t> data) {
    std::uint32_t h[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                          0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const Bytes message = Padded(data, true);
    for (std::size_t block = 0; block < message.size(); block += 64) {
        std::uint32_t w[64];
        for (int i = 0; i < 16; ++i) w[i] = BigEndian32(&message[block + 4 * static_cast<std::size_t>(i)]);
        for (int i = 16; i < 64; ++i) {
            // The last term is a plain shift that drops bits, unlike the two rotations; the same
            // holds for s1.
            const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            // For i = 16 this adds w[0], s0 of w[1], w[9] and s1 of w[14].
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t v[8];
        // The rounds work on a copy, because h must still hold the state from before this block
        // when v is added to it.
        std::memcpy(v, h, sizeof v);
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t s1 = std::rotr(v[4], 6) ^ std::rotr(v[4], 11) ^ std::rotr(v[4], 25);
            const std::uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const std::uint32_t t1 = v[7] + s1 + ch + kSha256Table[i] + w[i];
            const std::uint32_t s0 = std::rotr(v[0], 2) ^ std::rotr(v[0], 13) ^ std::rotr(v[0], 22);
            const std::uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            const std::uint32_t t2 = s0 + maj;
            // The words move from the top down so that each reads its neighbour's old value; v[4]
            // uses v[3] before v[3] is replaced.
            v[7] = v[6];
            v[6] = v[5];
            v[5] = v[4];
            v[4] = v[3] + t1;
            v[3] = v[2];
            v[2] = v[1];
            v[1] = v[0];
            v[0] = t1 + t2;
        }
        for (int i = 0; i < 8; ++i) h[i] += v[i];
    }
    std::array<std::uint8_t, 32> out{};
    for (std::size_t i = 0; i < 8; ++i) PutBigEndian(out, 4 * i, h[i]);
    return out;
}

std::array<std::uint8_t, 32> HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data) {
    constexpr std::size_t kBlock = 64;
    // Zero-filled, so a key shorter than 64 bytes is extended with zeros by copying it in.
    Bytes block(kBlock, 0);
    // A 64-byte key is used as it stands; a 65-byte one is replaced by its 32-byte digest followed
    // by 32 zeros.
    if (key.size() > kBlock) {
        const auto hashed = Sha256(key);
        std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    Bytes inner(kBlock), outer(kBlock);
    for (std::size_t i = 0; i < kBlock; ++i) {
        inner[i] = block[i] ^ 0x36;
        outer[i] = block[i] ^ 0x5c;
    }
    inner.insert(inner.end(), data.begin(), data.end());
    // The first hash covers the 64-byte inner block and the data, the second the outer block and
    // that digest, 96 bytes in all. The data must follow the inner block, so it is copied once
    // here and again by Padded.
    const auto innerHash = Sha256(inner);
    outer.insert(outer.end(), innerHash.begin(), innerHash.end());
    return Sha256(outer);
}

}  // namespace System::Cryptography
