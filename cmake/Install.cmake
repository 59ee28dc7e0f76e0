# `cmake --install build --prefix DIR`: the game under DIR as a desktop application. The executable
# finds its assets relative to itself (bin/../share/snake-arena/assets, see app/snake/InstallPaths.h),
# so the installed game needs nothing of the build tree.
set(SNAKE_INSTALL_DATA_DIR "share/snake-arena")

install(TARGETS snake RUNTIME DESTINATION bin)
# The built assets: the repository's own plus the generated tables, art and sounds (not the tools' stamps).
install(DIRECTORY "${SNAKE_ASSET_DIR}/" DESTINATION "${SNAKE_INSTALL_DATA_DIR}/assets"
        PATTERN ".*.stamp" EXCLUDE)
install(FILES "${SNAKE_ASSET_DIR}/GameMain/QKResources/Texture/GameIcon.png"
        DESTINATION "share/icons/hicolor/128x128/apps" RENAME "snake-arena.png")
# The desktop entry names the installed executable by its full path, which is only known at install
# time (--prefix), so it is written then.
install(CODE [[
  set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/share/applications/snake-arena.desktop")
  message(STATUS "Installing: ${entry}")
  file(WRITE "${entry}" "[Desktop Entry]
Type=Application
Name=Snake Arena
Comment=Steer a snake, eat to grow, outlast the others
Exec=\"${CMAKE_INSTALL_PREFIX}/bin/snake\"
Icon=${CMAKE_INSTALL_PREFIX}/share/icons/hicolor/128x128/apps/snake-arena.png
Terminal=false
Categories=Game;ArcadeGame;
")
]])
