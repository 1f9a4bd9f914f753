#!/usr/bin/env bash
echo "no cases yet"
