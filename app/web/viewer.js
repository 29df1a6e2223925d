// The page of `citydrive serve`: draws the engine's world from the stream of changes the
// server sends, shows the scene's UI as buttons, and sends the player's touches and keys
// back. The engine stays the one source of truth; nothing here simulates.
import * as THREE from './three.module.js';

const canvas = document.getElementById('world');
const renderer = new THREE.WebGLRenderer({ canvas, antialias: true, preserveDrawingBuffer: true });
renderer.setPixelRatio(window.devicePixelRatio || 1);
const scene = new THREE.Scene();
const sky = new THREE.Color(0x9cc3e6);
scene.background = sky;
scene.add(new THREE.HemisphereLight(0xffffff, 0x556655, 0.85));
const sun = new THREE.DirectionalLight(0xffffff, 0.6);
sun.position.set(0.4, 1, 0.3);
scene.add(sun);
const camera = new THREE.PerspectiveCamera(60, 1, 0.3, 1000);
camera.position.set(0, 30, 30);
camera.lookAt(0, 0, 0);

// The engine's world is left-handed (+Z forward); three.js is right-handed. Mirroring Z
// maps one onto the other, and the engine camera's +Z view becomes three's -Z view.
const mirrorPosition = (p) => new THREE.Vector3(p[0], p[1], -p[2]);
const mirrorRotation = (q) => new THREE.Quaternion(-q[0], -q[1], q[2], q[3]);

const shapes = new Map();  // id -> { group, form }

function colourOf(form) {
  const name = (form.name || '').toLowerCase();
  if (form.kind === 'wheel') return { color: 0x222222 };
  if (form.layer === 'Water' || name.includes('water')) return { color: 0x2f6fd0, opacity: 0.55 };
  if (name.includes('coin') || name.includes('cash')) return { color: 0xf2c230 };
  if (form.trigger) {
    if (name.includes('portal') || name.includes('checkpoint') || name.includes('trigger'))
      return { color: 0xffd24a, opacity: 0.35 };
    return { color: 0xfff2a0, opacity: 0.12 };
  }
  if (name === 'ground') return { color: 0x7d8c74 };
  // The walking characters; a car's driver box carries the player's tag too.
  if (form.tag === 'Player' && form.kind === 'capsule') return { color: 0x2f62d9 };
  if (form.body) return { color: 0xc8342b };
  if (name.includes('road')) return { color: 0x4a4a4f };
  return { color: 0xb9b4aa };
}

function geometryOf(form) {
  switch (form.kind) {
    case 'box':
    case 'bounds':
      return new THREE.BoxGeometry(...form.size.map((v) => Math.max(v, 0.01)));
    case 'sphere':
      return new THREE.SphereGeometry(form.radius, 16, 12);
    case 'capsule': {
      const g = new THREE.CylinderGeometry(form.radius, form.radius, Math.max(form.height, 0.01), 14);
      if (form.direction === 0) g.rotateZ(Math.PI / 2);
      if (form.direction === 2) g.rotateX(Math.PI / 2);
      return g;
    }
    case 'wheel': {
      const g = new THREE.CylinderGeometry(form.radius, form.radius, form.radius * 0.6, 16);
      g.rotateZ(Math.PI / 2);
      return g;
    }
    default:
      return new THREE.BoxGeometry(0.2, 0.2, 0.2);
  }
}

function pose(group, p) {
  group.position.copy(mirrorPosition(p.p));
  group.quaternion.copy(mirrorRotation(p.r));
  group.scale.set(p.s[0], p.s[1], p.s[2]);
}

function addShape(id, record) {
  removeShape(id);
  const look = colourOf(record);
  const material = new THREE.MeshLambertMaterial({
    color: look.color,
    transparent: look.opacity !== undefined,
    opacity: look.opacity ?? 1,
    depthWrite: look.opacity === undefined,
  });
  const mesh = new THREE.Mesh(geometryOf(record), material);
  if (record.center) mesh.position.copy(mirrorPosition(record.center));
  const group = new THREE.Group();
  group.add(mesh);
  pose(group, record.pose);
  group.userData = { name: record.name, form: record };
  scene.add(group);
  shapes.set(id, { group, form: record });
}

function removeShape(id) {
  const shape = shapes.get(id);
  if (!shape) return;
  scene.remove(shape.group);
  shape.group.traverse((o) => {
    if (o.geometry) o.geometry.dispose();
    if (o.material) o.material.dispose();
  });
  shapes.delete(id);
}

function applyCamera(c) {
  if (!c) return;
  camera.position.copy(mirrorPosition(c.p));
  camera.quaternion.copy(mirrorRotation(c.r));
  camera.fov = c.fov;
  camera.near = Math.max(c.near, 0.05);
  camera.far = c.far;
  camera.updateProjectionMatrix();
}

// ---- input -----------------------------------------------------------------------------

const errorBox = document.getElementById('error');
async function send(message) {
  try {
    const response = await fetch('input', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(message),
    });
    const answer = await response.json().catch(() => ({}));
    if (!response.ok) {
      errorBox.textContent = answer.error || `refused (${response.status})`;
      return { ok: false, status: response.status, error: answer.error };
    }
    errorBox.textContent = '';
    return { ok: true, status: response.status };
  } catch (e) {
    errorBox.textContent = String(e);
    return { ok: false, status: 0, error: String(e) };
  }
}

// Each finger (or mouse) on the page, each held key and the key stick is a finger of its own
// in the engine, so two hold buttons can be held at once and letting one go keeps the other.
const fingers = new Map();  // DOM pointerId, 'key:<code>' or 'stick' -> engine finger 0..9
function fingerFor(id) {
  if (fingers.has(id)) return fingers.get(id);
  const used = new Set(fingers.values());
  let f = 0;
  while (used.has(f) && f < 9) f++;
  fingers.set(id, f);
  return f;
}
function releaseFinger(id) {
  const f = fingerFor(id);
  fingers.delete(id);
  return f;
}

// ---- HUD --------------------------------------------------------------------------------

const hud = document.getElementById('hud');
let ui = [];
const held = new Set();  // paths held by keys or fingers

function buttonFor(widget) {
  const b = document.createElement('button');
  b.type = 'button';
  b.textContent = widget.label;
  b.dataset.path = widget.path;
  b.title = widget.path;
  b.disabled = widget.enabled === false;
  if (widget.kind === 'hold') {
    b.className = 'hold';
    if (held.has(widget.path)) b.classList.add('held');
    b.addEventListener('pointerdown', (e) => {
      b.setPointerCapture(e.pointerId);
      held.add(widget.path);
      b.classList.add('held');
      send({ type: 'pointer', action: 'down', path: widget.path, pointer: fingerFor(e.pointerId) });
    });
    const up = (e) => {
      if (!held.has(widget.path)) return;
      held.delete(widget.path);
      b.classList.remove('held');
      send({ type: 'pointer', action: 'up', path: widget.path, pointer: releaseFinger(e.pointerId) });
    };
    b.addEventListener('pointerup', up);
    b.addEventListener('pointercancel', up);
  } else {
    b.addEventListener('click', () => send({ type: 'pointer', action: 'tap', path: widget.path }));
  }
  return b;
}

function stickFor(widget) {
  const pad = document.createElement('div');
  pad.className = 'stick';
  pad.dataset.path = widget.path;
  const knob = document.createElement('div');
  knob.className = 'knob';
  pad.appendChild(knob);
  let start = null;
  pad.addEventListener('pointerdown', (e) => {
    pad.setPointerCapture(e.pointerId);
    start = { x: e.clientX, y: e.clientY, finger: fingerFor(e.pointerId) };
    send({ type: 'drag', action: 'begin', path: widget.path, pointer: start.finger, x: 0, y: 0 });
  });
  pad.addEventListener('pointermove', (e) => {
    if (!start) return;
    const half = pad.clientWidth / 2;
    const x = Math.max(-1.5, Math.min(1.5, (e.clientX - start.x) / half));
    const y = Math.max(-1.5, Math.min(1.5, -(e.clientY - start.y) / half));
    knob.style.transform = `translate(${x * 30}px, ${-y * 30}px)`;
    send({ type: 'drag', action: 'move', path: widget.path, pointer: start.finger, x, y });
  });
  const end = (e) => {
    if (!start) return;
    send({ type: 'drag', action: 'end', path: widget.path, pointer: start.finger, x: 0, y: 0 });
    start = null;
    fingers.delete(e.pointerId);
    knob.style.transform = '';
  };
  pad.addEventListener('pointerup', end);
  pad.addEventListener('pointercancel', end);
  return pad;
}

function renderUi(groups) {
  ui = groups;
  hud.replaceChildren();
  for (const group of groups) {
    const box = document.createElement('section');
    box.className = 'group';
    box.dataset.path = group.path;
    const title = document.createElement('h3');
    title.textContent = group.path;
    box.appendChild(title);
    const widgets = document.createElement('div');
    widgets.className = 'widgets';
    for (const w of group.widgets) {
      if (w.kind === 'button' || w.kind === 'hold') widgets.appendChild(buttonFor(w));
      else if (w.kind === 'stick') widgets.appendChild(stickFor(w));
      else if (w.kind === 'text') {
        const t = document.createElement('span');
        t.className = 'text';
        t.textContent = w.label;
        t.dataset.path = w.path;
        widgets.appendChild(t);
      } else if (w.kind === 'fill') {
        const f = document.createElement('span');
        f.className = 'fill';
        f.dataset.path = w.path;
        const m = document.createElement('meter');
        m.min = 0;
        m.max = 1;
        m.value = w.fill;
        f.append(w.label, m);
        widgets.appendChild(f);
      }
    }
    box.appendChild(widgets);
    hud.appendChild(box);
  }
}

// ---- keyboard ---------------------------------------------------------------------------

// The keys a player would reach for, on whatever hold buttons the shown panel has.
const keyButtons = {
  ArrowUp: ['gas', 'accelerate', 'forward'], KeyW: ['gas', 'accelerate', 'forward'],
  ArrowDown: ['brake', 'reverse', 'back'], KeyS: ['brake', 'reverse', 'back'],
  ArrowLeft: ['steerleft', 'steeringleft', 'turnleft'], KeyA: ['steerleft', 'steeringleft', 'turnleft'],
  ArrowRight: ['steerright', 'steeringright', 'turnright'], KeyD: ['steerright', 'steeringright', 'turnright'],
  Space: ['handbrake'], KeyE: ['up'], KeyQ: ['down'], ShiftLeft: ['nitro'],
};
const stickKeys = { ArrowUp: [0, 1], KeyW: [0, 1], ArrowDown: [0, -1], KeyS: [0, -1],
  ArrowLeft: [-1, 0], KeyA: [-1, 0], ArrowRight: [1, 0], KeyD: [1, 0] };
const keysDown = new Map();  // code -> path held for it (or 'stick')

function holdFor(code) {
  const names = keyButtons[code];
  if (!names) return null;
  for (const name of names)
    for (const g of ui)
      for (const w of g.widgets)
        if (w.kind === 'hold' && w.path.split('/').pop().toLowerCase() === name) return w.path;
  return null;
}

function stickPath() {
  for (const g of ui) for (const w of g.widgets) if (w.kind === 'stick') return w.path;
  return null;
}

function stickTilt() {
  let x = 0, y = 0;
  for (const [code, what] of keysDown) if (what === 'stick') { x += stickKeys[code][0]; y += stickKeys[code][1]; }
  return [Math.max(-1, Math.min(1, x)), Math.max(-1, Math.min(1, y))];
}

let stickHeld = null;
function updateStick() {
  const [x, y] = stickTilt();
  const path = stickHeld || stickPath();
  if (!path) return;
  if ((x || y) && !stickHeld) {
    stickHeld = path;
    send({ type: 'drag', action: 'begin', path, pointer: fingerFor('stick'), x: 0, y: 0 });
  }
  if (!stickHeld) return;
  if (x || y) send({ type: 'drag', action: 'move', path, pointer: fingerFor('stick'), x, y });
  else {
    send({ type: 'drag', action: 'end', path, pointer: releaseFinger('stick'), x: 0, y: 0 });
    stickHeld = null;
  }
}

window.addEventListener('keydown', (e) => {
  if (e.repeat || e.target instanceof HTMLSelectElement) return;
  const path = holdFor(e.code);
  if (path) {
    e.preventDefault();
    keysDown.set(e.code, path);
    held.add(path);
    send({ type: 'pointer', action: 'down', path, pointer: fingerFor('key:' + e.code) });
  } else if (stickKeys[e.code] && stickPath()) {
    e.preventDefault();
    keysDown.set(e.code, 'stick');
    updateStick();
  }
  if (['KeyE', 'KeyQ', 'Space', 'ShiftLeft'].includes(e.code) || keyButtons[e.code])
    send({ type: 'key', key: e.code, down: true });
});
window.addEventListener('keyup', (e) => {
  const what = keysDown.get(e.code);
  keysDown.delete(e.code);
  if (what === 'stick') updateStick();
  else if (what) {
    held.delete(what);
    send({ type: 'pointer', action: 'up', path: what, pointer: releaseFinger('key:' + e.code) });
  }
  if (['KeyE', 'KeyQ', 'Space', 'ShiftLeft'].includes(e.code) || keyButtons[e.code])
    send({ type: 'key', key: e.code, down: false });
});

// ---- the strip --------------------------------------------------------------------------

const timeline = document.getElementById('timeline');
const statusBox = document.getElementById('status');
const profileBox = document.getElementById('profile');
const pauseButton = document.getElementById('pause');
const stepButton = document.getElementById('step');
let paused = false;
pauseButton.addEventListener('click', () => send({ type: 'control', action: paused ? 'resume' : 'pause' }));
stepButton.addEventListener('click', () => send({ type: 'control', action: 'step' }));
document.getElementById('speed').addEventListener('change', (e) =>
  send({ type: 'control', action: 'speed', value: Number(e.target.value) }));

function addTimeline(line) {
  const atBottom = timeline.scrollTop + timeline.clientHeight >= timeline.scrollHeight - 4;
  timeline.append(line + '\n');
  while (timeline.childNodes.length > 400) timeline.removeChild(timeline.firstChild);
  if (atBottom) timeline.scrollTop = timeline.scrollHeight;
}

let status = {};
function applyStatus(s) {
  status = s;
  paused = s.paused;
  pauseButton.textContent = paused ? 'Resume' : 'Pause';
  stepButton.disabled = !paused;
  statusBox.textContent = `${s.scene || '—'} · ${s.mode || 'no mode'} · t ${s.t.toFixed(2)} s · ` +
    `frame ${s.frame} · time scale ${s.timeScale}` + (s.scenario ? ' · scenario playing' : '');
  profileBox.textContent = `frame ${s.frameMsP50.toFixed(3)} ms p50, ${s.frameMsMax.toFixed(2)} ms max`;
}

// ---- the stream -------------------------------------------------------------------------

const connection = document.getElementById('connection');
let received = 0;
function apply(message) {
  if (message.type === 'timeline') return addTimeline(message.line);
  if (message.type === 'full') for (const id of [...shapes.keys()]) removeShape(id);
  for (const [id, record] of Object.entries(message.add || {})) addShape(id, record);
  for (const [id, p] of Object.entries(message.move || {})) {
    const shape = shapes.get(id);
    if (shape) pose(shape.group, p);
  }
  for (const id of message.remove || []) removeShape(id);
  if ('camera' in message) applyCamera(message.camera);
  if (message.ui) renderUi(message.ui);
  if (message.status) applyStatus(message.status);
  received++;
}

const events = new EventSource('events');
events.onopen = () => { connection.textContent = 'live'; };
events.onerror = () => { connection.textContent = 'disconnected; retrying…'; };
events.onmessage = (e) => apply(JSON.parse(e.data));

function resize() {
  const w = window.innerWidth, h = window.innerHeight;
  renderer.setSize(w, h, false);
  camera.aspect = w / h;
  camera.updateProjectionMatrix();
}
window.addEventListener('resize', resize);
resize();

let frames = 0;
function draw() {
  renderer.render(scene, camera);
  frames++;
  requestAnimationFrame(draw);
}
requestAnimationFrame(draw);

// For tests and tools: where an object's shapes are on the screen, and what the page has.
window.citydrive = {
  received: () => received,
  frames: () => frames,
  status: () => status,
  ui: () => ui,
  shapeCount: () => shapes.size,
  names: () => [...new Set([...shapes.values()].map((s) => s.group.userData.name))],
  // The first shape of the object named `name` (or whose path ends in it), in CSS pixels.
  project(name) {
    for (const { group } of shapes.values()) {
      if (group.userData.name !== name) continue;
      const world = new THREE.Vector3();
      group.children[0].getWorldPosition(world);
      const v = world.project(camera);
      if (v.z < -1 || v.z > 1) return null;
      return { x: (v.x + 1) / 2 * window.innerWidth, y: (1 - v.y) / 2 * window.innerHeight };
    }
    return null;
  },
  send,
};
