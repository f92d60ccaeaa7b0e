/* ICU's common data with no item in it, in place of libicudata: a library
 * built from this file with ICU's data library name and the entry point's
 * name for ICU's major version (ORVIK_ICU_DATA_ENTRY, such as icudt72_dat)
 * lets a test run the library on ICU without any data, as an Android build
 * that bundles ICU with all data filtered out would. */
#include <stdint.h>

#include <unicode/udata.h>

typedef struct {
  uint16_t headerSize;
  uint8_t magic1, magic2;
} MappedData;

typedef struct {
  MappedData dataHeader;
  UDataInfo info;
  char padding[8];
  uint32_t count, reserved;
  struct {
    const char* name;
    const void* data;
  } toc[1];
  int fakeNameAndData[4];
} CommonData;

__attribute__((visibility("default"), aligned(16))) const CommonData ORVIK_ICU_DATA_ENTRY = {
    {32, 0xda, 0x27},  /* the header's size and ICU's two magic bytes */
    {sizeof(UDataInfo), 0, U_IS_BIG_ENDIAN, U_CHARSET_FAMILY, sizeof(UChar), 0,
     {0x43, 0x6d, 0x6e, 0x44} /* "CmnD": a table of contents */, {1, 0, 0, 0}, {0, 0, 0, 0}},
    {0},
    0, /* no item */
    0,
    {{0, 0}},
    {0}};
