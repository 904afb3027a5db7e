# Build a small C program and its tests.
CC      ?= gcc
CFLAGS  := -std=c11 -Wall -Wextra -O2 # tuned below for debug builds
LDLIBS  += -lm
PREFIX  ?= /usr/local
SRC     := $(wildcard src/*.c)
OBJ     := $(SRC:.c=.o)
DEPS    := $(patsubst %.o,%.d,$(OBJ))
VERSION != git describe --tags --always 2>/dev/null || echo 0.0.0
export LC_ALL = C

ifeq ($(DEBUG),1)
  CFLAGS += -g -O0 -DDEBUG
else ifdef SANITIZE
  CFLAGS += -fsanitize=$(SANITIZE)
endif

define banner
@echo "== $(1) ($(VERSION)) =="
endef

.PHONY: all clean install test
.DELETE_ON_ERROR:

all: calc

calc: $(OBJ) | build
	$(call banner,linking $@)
	$(CC) $(LDFLAGS) -o $@ $^ $(LDLIBS)

%.o: %.c
	$(CC) $(CFLAGS) -MMD -MP -c $< -o $@

build: ; @mkdir -p $@

test: CFLAGS += -DTESTING
test: calc
	@for t in tests/*.sh; do \
	  echo "running $$t"; \
	  sh "$$t" ./calc || exit 1; \
	done

install: calc
	install -d $(DESTDIR)$(PREFIX)/bin
	install -m 755 calc $(DESTDIR)$(PREFIX)/bin/

clean:
	-rm -f calc $(OBJ) $(DEPS)
	$(info removed $(words $(OBJ)) object files)

-include $(DEPS)
