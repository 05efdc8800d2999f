<?xml version="1.0"?>
<tileset firstgid="1" name="textures" tilewidth="32" tileheight="32" tilecount="256" columns="16"><image source="t.png" width="512" height="512"/></tileset>