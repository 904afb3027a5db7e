// A Node module hook for importmap.mjs: reports every bare import Node resolves (what it was, where it led).
let port;

export async function initialize(data) {
  port = data.port;
}

export async function resolve(specifier, context, next) {
  const result = await next(specifier, context);
  if (!/^(\.|\/|node:|file:|data:)/.test(specifier)) port.postMessage({ specifier, url: result.url });
  return result;
}
