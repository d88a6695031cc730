// The glow's blur on WebGL in two draws. The blur is 4 x count shifted
// redraws of the picture over itself, each blended with weight alpha; one by
// one, each redraw waits for the one before and then for its copy back, which
// software WebGL turns into tens of milliseconds a frame. A redraw moved
// sideways mixes texels of the same row only, one moved up or down texels of
// the same column only, so the redraws come to one filter along the rows
// followed by the same filter along the columns (the redraws move up and
// down as they move right and left). The filter is worked out redraw by
// redraw as desktop GL draws them: a pixel the moved picture covers mixes the
// two texels its shift falls between, texels beyond the picture are the
// clamped border's black, and a pixel it leaves uncovered keeps its value.
// The only difference from the redraws is rounding: they round to a level
// after every redraw, this after each draw.
mergeInto(LibraryManager.library, {
  $webGlow: {
    vertexArray: null,
    across: null, // the picture filtered along its rows: texture and framebuffer
    filters: {}, // 'step alpha count': {first, taps, texture, shader}
  },

  // Output pixel x of a row takes weights[x][k] of texel x + first + k,
  // kept as a float texture of `taps` columns and a row per pixel.
  $webGlowFilter__deps: ['$webGlow', '$webGlowProgram'],
  $webGlowFilter: function(gl, size, step, alpha, count) {
    var key = step + ' ' + alpha + ' ' + count;
    if (webGlow.filters[key])
      return webGlow.filters[key];
    // rows[x][t]: the weight of texel t in pixel x so far; at first each pixel is its texel.
    var rows = [];
    for (var x = 0; x < size; ++x) {
      rows.push(new Float64Array(size));
      rows[x][x] = 1;
    }
    var shift = step * size;
    for (var i = 1; i <= count; ++i) {
      [i * shift, -i * shift].forEach(function(moved) {
        // A pixel covered by the picture moved right by `moved` takes texels j and j + 1 from it.
        var mixed = rows.map(function(row, x) {
          if (x + 0.5 < moved || x + 0.5 >= size + moved)
            return row;
          var j = x + Math.floor(-moved);
          var along = -moved - Math.floor(-moved);
          var out = row.map(function(weight) { return (1 - alpha) * weight; });
          [[j, alpha * (1 - along)], [j + 1, alpha * along]].forEach(function(tap) {
            if (tap[0] >= 0 && tap[0] < size)
              rows[tap[0]].forEach(function(weight, t) { out[t] += tap[1] * weight; });
          });
          return out;
        });
        rows = mixed;
      });
    }
    // Weights under a ten-thousandth are left out: all of them together
    // move a pixel by less than a tenth of a level.
    var first = 0;
    var last = 0;
    rows.forEach(function(row, x) {
      row.forEach(function(weight, t) {
        if (weight >= 1e-4) {
          first = Math.min(first, t - x);
          last = Math.max(last, t - x);
        }
      });
    });
    var taps = last - first + 1;
    var weights = new Float32Array(taps * size);
    rows.forEach(function(row, x) {
      for (var k = 0; k < taps; ++k)
        weights[x * taps + k] = row[x + first + k] || 0;
    });
    // Away from the edges every pixel has the middle one's weights, which
    // the program holds as constants; nearer, it reads them from a texture.
    var middle = weights.subarray((size >> 1) * taps, ((size >> 1) + 1) * taps);
    var edge = 0;
    rows.forEach(function(row, x) {
      var same = x + first >= 0 && x + last < size &&
                 weights.subarray(x * taps, (x + 1) * taps).every(function(weight, k) { return weight == middle[k]; });
      if (!same)
        edge = Math.max(edge, Math.min(x + 1, size - x));
    });
    var texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.R32F, taps, size, 0, gl.RED, gl.FLOAT, weights);
    var filter = { first: first, taps: taps, texture: texture, shader: webGlowProgram(gl, first, middle, edge) };
    webGlow.filters[key] = filter;
    return filter;
  },

  // The filter along `direction`: the middle's weights as constants, from
  // offset `first` on, and the texture's within `edge` pixels of either end.
  $webGlowProgram: function(gl, first, middle, edge) {
    var vertex = '#version 300 es\n' +
      // One triangle over the whole viewport.
      'void main() {\n' +
      '  gl_Position = vec4(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1), 0.0, 1.0);\n' +
      '}\n';
    var middleSum = '';
    middle.forEach(function(weight, k) {
      middleSum += '    sum += ' + weight.toExponential(8) + ' * texelFetch(picture, at + direction * ' + (first + k) + ', 0).rgb;\n';
    });
    var fragment = '#version 300 es\n' +
      'precision highp float;\n' +
      'precision highp int;\n' +
      'uniform highp sampler2D picture;\n' +
      'uniform highp sampler2D weights;\n' +
      'uniform ivec2 direction;\n' +
      'out vec4 colour;\n' +
      'void main() {\n' +
      '  ivec2 size = textureSize(picture, 0);\n' +
      '  ivec2 at = ivec2(gl_FragCoord.xy);\n' +
      '  int along = at.x * direction.x + at.y * direction.y;\n' +
      '  vec3 sum = vec3(0.0);\n' +
      '  if (along >= ' + edge + ' && along < size.x - ' + edge + ') {\n' +
      middleSum +
      '  } else {\n' +
      '    for (int k = 0; k < ' + middle.length + '; ++k) {\n' +
      '      ivec2 from = at + direction * (' + first + ' + k);\n' +
      '      if (all(greaterThanEqual(from, ivec2(0))) && all(lessThan(from, size)))\n' +
      '        sum += texelFetch(weights, ivec2(k, along), 0).r * texelFetch(picture, from, 0).rgb;\n' +
      '    }\n' +
      '  }\n' +
      '  colour = vec4(sum, 1.0);\n' +
      '}\n';
    var program = gl.createProgram();
    [[gl.VERTEX_SHADER, vertex], [gl.FRAGMENT_SHADER, fragment]].forEach(function(stage) {
      var shader = gl.createShader(stage[0]);
      gl.shaderSource(shader, stage[1]);
      gl.compileShader(shader);
      gl.attachShader(program, shader);
    });
    gl.linkProgram(program);
    var uniforms = { program: program };
    ['picture', 'weights', 'direction'].forEach(function(name) {
      uniforms[name] = gl.getUniformLocation(program, name);
    });
    return uniforms;
  },

  $webGlowFramebuffer: function(gl, texture) {
    var framebuffer = gl.createFramebuffer();
    gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.DRAW_FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    return framebuffer;
  },

  // Blurs the bound 256x256 texture in place, with the texture unit after
  // the active one for the filter's weights. The GL state is left as it was
  // but for the viewport, left 256x256.
  webBlurGlow__deps: ['$webGlow', '$webGlowFilter', '$webGlowProgram', '$webGlowFramebuffer'],
  webBlurGlow: function(step, alpha, count) {
    var gl = GLctx;
    var size = 256;
    // The bindings are the context's own record, asked without waiting for the renderer.
    var unit = gl.getParameter(gl.ACTIVE_TEXTURE);
    var picture = gl.getParameter(gl.TEXTURE_BINDING_2D);
    gl.activeTexture(unit + 1);
    var besideBinding = gl.getParameter(gl.TEXTURE_BINDING_2D);
    var drawFramebuffer = gl.getParameter(gl.DRAW_FRAMEBUFFER_BINDING);
    var program = gl.getParameter(gl.CURRENT_PROGRAM);
    var vertexArray = gl.getParameter(gl.VERTEX_ARRAY_BINDING);
    var blend = gl.isEnabled(gl.BLEND);

    // Made once, on the unit beside the picture's.
    var filter = webGlowFilter(gl, size, step, alpha, count);
    if (!webGlow.vertexArray) {
      webGlow.vertexArray = gl.createVertexArray();
      var texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texStorage2D(gl.TEXTURE_2D, 1, gl.RGBA8, size, size);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      webGlow.across = { texture: texture, framebuffer: webGlowFramebuffer(gl, texture) };
    }
    // The blurred texture keeps the framebuffer that draws into it.
    if (!picture.glowFramebuffer)
      picture.glowFramebuffer = webGlowFramebuffer(gl, picture);

    var shader = filter.shader;
    gl.bindTexture(gl.TEXTURE_2D, filter.texture);
    gl.activeTexture(unit);
    gl.useProgram(shader.program);
    gl.bindVertexArray(webGlow.vertexArray);
    gl.disable(gl.BLEND);
    gl.viewport(0, 0, size, size);
    gl.uniform1i(shader.picture, unit - gl.TEXTURE0);
    gl.uniform1i(shader.weights, unit + 1 - gl.TEXTURE0);
    // Along the rows into `across`, then along its columns back into the picture.
    [[picture, webGlow.across.framebuffer, 1, 0], [webGlow.across.texture, picture.glowFramebuffer, 0, 1]]
      .forEach(function(pass) {
        gl.bindTexture(gl.TEXTURE_2D, pass[0]);
        gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, pass[1]);
        gl.uniform2i(shader.direction, pass[2], pass[3]);
        gl.drawArrays(gl.TRIANGLES, 0, 3);
      });

    gl.bindTexture(gl.TEXTURE_2D, picture);
    gl.activeTexture(unit + 1);
    gl.bindTexture(gl.TEXTURE_2D, besideBinding);
    gl.activeTexture(unit);
    gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, drawFramebuffer);
    gl.bindVertexArray(vertexArray);
    gl.useProgram(program);
    if (blend)
      gl.enable(gl.BLEND);
  },
});
