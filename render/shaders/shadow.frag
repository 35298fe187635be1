#version 300 es
// The shadow map: depth only, no colour.
precision mediump float;
void main() {}
