#pragma once

/* The plain-C interface of the video decoding module (fuserelay_video). The engine loads the
 * module the first time a video plays, so the program itself links no decoding library and pays
 * nothing for it at start. Change FR_VIDEO_ABI_VERSION with any change here: the loader refuses a
 * module of another version. Every function may be called from any one thread per source. */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define FR_VIDEO_ABI_VERSION 1

typedef struct FrVideoSource FrVideoSource;

typedef struct FrVideoInfo {
    int width;
    int height;
    double frame_duration; /* seconds */
} FrVideoInfo;

/* What fr_video_next and fr_video_rewind return. */
enum { FR_VIDEO_ERROR = -1, FR_VIDEO_FRAME = 0, FR_VIDEO_END = 1 };

/* Polled during blocking reads: non-zero gives up the read (the call then fails). */
typedef int (*FrVideoInterrupt)(void* opaque);

int fr_video_abi_version(void);

/* Opens a local MP4 file. Null on failure, with the reason in `error` (always terminated). */
FrVideoSource* fr_video_open(const char* path, FrVideoInterrupt interrupt, void* opaque, FrVideoInfo* info,
                             char* error, size_t error_size);

/* Decodes the next frame into `rgba` (width * height * 4 bytes, bottom row first) with its time in
 * seconds from the start of the file: FR_VIDEO_FRAME. FR_VIDEO_END once a whole file has been
 * read; a damaged or cut-off one gives FR_VIDEO_ERROR with the reason in `error` instead. */
int fr_video_next(FrVideoSource* source, uint8_t* rgba, double* time, char* error, size_t error_size);

/* Back to the first frame: FR_VIDEO_FRAME, or FR_VIDEO_ERROR with the reason. */
int fr_video_rewind(FrVideoSource* source, char* error, size_t error_size);

void fr_video_close(FrVideoSource* source);

#ifdef __cplusplus
}
#endif
