// For pages that run one of the browser build's programs to its end (the cipher vectors, the
// render benchmark): what it prints, in window.programLines, and its exit code, in
// window.programExit once it has run.
window.programLines = [];
var Module = {
  canvas: document.getElementById("canvas"),
  print: function (text) { window.programLines.push(text); },
  printErr: function (text) { window.programLines.push(text); },
  onExit: function (code) { window.programExit = code; },
};
