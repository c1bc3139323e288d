namespace testkit_placeholder {}
