namespace vesk_db_placeholder {}
