# syntax=docker/dockerfile:1.6
ARG GO_VERSION=1.22
ARG ALPINE_VERSION

FROM --platform=$BUILDPLATFORM golang:${GO_VERSION}-alpine AS build
WORKDIR /src
ENV CGO_ENABLED=0 \
    GOFLAGS="-trimpath -mod=readonly"
COPY go.mod go.sum ./
RUN --mount=type=cache,target=/go/pkg/mod go mod download
COPY . .
# Build for the target platform with the version stamped in.
RUN set -eux; \
    version="$(git describe --tags 2>/dev/null || echo dev)"; \
    GOOS=$TARGETOS GOARCH=$TARGETARCH go build \
        -ldflags "-s -w -X main.version=${version}" \
        -o /out/server ./cmd/server

FROM alpine:${ALPINE_VERSION:-3.19}
LABEL org.opencontainers.image.title="server" \
      org.opencontainers.image.licenses="MIT"
RUN apk add --no-cache ca-certificates tzdata \
 && addgroup -S app && adduser -S -G app app
COPY --from=build --chown=app:app /out/server /usr/local/bin/server
COPY <<EOF /etc/server/config.yaml
listen: ":8080"
log_level: info
EOF
RUN <<EOF
#!/bin/sh
mkdir -p /var/lib/server
chown app:app /var/lib/server
EOF
USER app:app
EXPOSE 8080/tcp 9090
VOLUME ["/var/lib/server"]
HEALTHCHECK --interval=30s --timeout=3s CMD wget -qO- http://localhost:8080/health || exit 1
STOPSIGNAL SIGTERM
ENTRYPOINT ["/usr/local/bin/server", "--config", "/etc/server/config.yaml"]
CMD ["--port", "8080"]
