namespace vesk_common_placeholder {}
