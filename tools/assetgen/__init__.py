"""Small helpers that synthesise Kerbside's sounds, textures, icons and intro video."""
