# The built assets directory, <build>/assets, is what executables find as their assets (see
# Engine/Resources/AssetsPath.h):
# - every assets/art/**/*.svg is rasterised with rsvg-convert into a PNG at the same relative
#   path, so the build tree never holds hand-made PNGs that drift from their sources, and stored
#   unfiltered by pngrepack (tools/pngrepack), which halves what decoding it costs at start;
# - every art folder gets a sprite manifest "<folder>.spriteatlas" (JSON) beside it, listing its
#   sprites in natural order with pivot, nine-slice border and pixels per unit, read from the
#   SVG root's fr:pivot="x y", fr:border="left bottom right top" and fr:ppu="n" attributes;
# - every other file under assets/ is copied as it is.
# Sprite names are the SVG file names and must be lower-case ASCII letters, digits and '_'.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
add_executable(pngrepack ${PROJECT_SOURCE_DIR}/tools/pngrepack/main.cpp)
target_link_libraries(pngrepack PRIVATE PNG::PNG)

set(FUSERELAY_ASSETS_SOURCE_DIR ${PROJECT_SOURCE_DIR}/assets)
set(FUSERELAY_ASSETS_BUILD_DIR ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${FUSERELAY_ASSETS_BUILD_DIR})
# AssetsPath looks for this marker so that an unrelated "assets" folder is never taken.
file(CONFIGURE OUTPUT ${FUSERELAY_ASSETS_BUILD_DIR}/.fuserelay-assets CONTENT "fuserelay assets\n")

file(GLOB_RECURSE art_sources CONFIGURE_DEPENDS ${FUSERELAY_ASSETS_SOURCE_DIR}/art/*.svg)
list(SORT art_sources COMPARE NATURAL)
file(GLOB_RECURSE other_assets CONFIGURE_DEPENDS ${FUSERELAY_ASSETS_SOURCE_DIR}/*)
list(FILTER other_assets EXCLUDE REGEX "\\.svg$")

set(asset_outputs "")
set(art_folders "")
foreach(svg ${art_sources})
  file(RELATIVE_PATH rel ${FUSERELAY_ASSETS_SOURCE_DIR} ${svg})
  get_filename_component(folder ${rel} DIRECTORY)
  get_filename_component(name ${rel} NAME_WE)
  if(NOT name MATCHES "^[a-z0-9_]+$")
    message(FATAL_ERROR "art: sprite name '${name}' (${rel}) must be lower-case ASCII letters, digits and '_'")
  endif()
  set(png ${FUSERELAY_ASSETS_BUILD_DIR}/${folder}/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FUSERELAY_ASSETS_BUILD_DIR}/${folder}
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    COMMAND pngrepack ${png} ${png}
    DEPENDS ${svg} pngrepack
    COMMENT "Rasterising ${rel}"
    VERBATIM)
  list(APPEND asset_outputs ${png})

  # The manifest is written at configure time from the SVG's attributes; editing an SVG re-runs it.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
  file(READ ${svg} svg_text)
  set(pivot "0.5, 0.5")
  set(border "0, 0, 0, 0")
  set(ppu "100")
  if(svg_text MATCHES "fr:pivot=\"([-0-9.]+)[ ,]+([-0-9.]+)\"")
    set(pivot "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}")
  endif()
  if(svg_text MATCHES "fr:border=\"([0-9.]+)[ ,]+([0-9.]+)[ ,]+([0-9.]+)[ ,]+([0-9.]+)\"")
    set(border "${CMAKE_MATCH_1}, ${CMAKE_MATCH_2}, ${CMAKE_MATCH_3}, ${CMAKE_MATCH_4}")
  endif()
  if(svg_text MATCHES "fr:ppu=\"([0-9.]+)\"")
    set(ppu "${CMAKE_MATCH_1}")
  endif()
  string(MAKE_C_IDENTIFIER "${folder}" key)
  if(NOT key IN_LIST art_folders)
    list(APPEND art_folders ${key})
    set(folder_of_${key} ${folder})
    set(entries_of_${key} "")
  endif()
  list(APPEND entries_of_${key}
    "    {\"name\": \"${name}\", \"file\": \"${name}.png\", \"pivot\": [${pivot}], \"border\": [${border}], \"pixelsPerUnit\": ${ppu}}")
endforeach()

foreach(key ${art_folders})
  set(folder ${folder_of_${key}})
  get_filename_component(atlas_name ${folder} NAME)
  list(JOIN entries_of_${key} ",\n" entries)
  file(CONFIGURE OUTPUT ${FUSERELAY_ASSETS_BUILD_DIR}/${folder}.spriteatlas
    CONTENT "{\n  \"name\": \"${atlas_name}\",\n  \"sprites\": [\n${entries}\n  ]\n}\n")
endforeach()

foreach(src ${other_assets})
  file(RELATIVE_PATH rel ${FUSERELAY_ASSETS_SOURCE_DIR} ${src})
  set(dst ${FUSERELAY_ASSETS_BUILD_DIR}/${rel})
  add_custom_command(OUTPUT ${dst}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${src} ${dst}
    DEPENDS ${src}
    VERBATIM)
  list(APPEND asset_outputs ${dst})
endforeach()

add_custom_target(assets ALL DEPENDS ${asset_outputs})
# Everything that links the engine can load assets when it runs.
add_dependencies(Engine assets)
