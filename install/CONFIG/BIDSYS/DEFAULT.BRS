# Velmora default bidding systems:
N/S VELMORA-BASIC
E/W VELMORA-BASIC
