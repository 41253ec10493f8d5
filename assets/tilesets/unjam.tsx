<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" tiledversion="1.10.2" name="unjam" tilewidth="32" tileheight="32" tilecount="56" columns="8">
 <image source="unjam.png" width="256" height="224"/>
 <tile id="1" type="helicopter pad"/>
 <tile id="2" type="road"/>
 <tile id="3" type="car"/>
 <tile id="4" type="bulldozer"/>
 <tile id="5" type="straight arrow"/>
 <tile id="6" type="traffic light"/>
 <tile id="7" type="pedestrian"/>
 <tile id="9" type="U-turn arrow"/>
 <tile id="10" type="turn arrow"/>
 <tile id="12" type="rock"/>
 <tile id="15" type="fire-fighting position"/>
 <tile id="19" type="red house"/>
 <tile id="20" type="blue house"/>
 <tile id="21" type="tree"/>
 <tile id="22" type="shop"/>
 <tile id="23" type="park"/>
 <tile id="24" type="burning house"/>
 <tile id="52" type="container truck"/>
 <tile id="53" type="fire truck"/>
 <tile id="54" type="fire-fighting position"/>
 <tile id="55" type="container truck"/>
</tileset>
